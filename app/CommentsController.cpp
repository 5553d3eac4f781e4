/*
 * Runs the comment dialog on a comments file that outlives it, and signals after it closes.
 */
#include "app/CommentsController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "ui/dialogs/CommentsDialog.h"

#include <QAction>

CommentsController::CommentsController(Document& doc, SettingsStore& store, QWidget* window)
    : QObject(window), doc_(doc), store_(store), window_(window) {}

CommentsController::~CommentsController() {
    // The log state holds a bare pointer to file_, which dies with this object; a pointer to some
    // other file is left alone.
    if (doc_.Log().CommentsFile == &file_)
        doc_.Log().CommentsFile = nullptr;
}

void CommentsController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kComment), &QAction::triggered, this,
            &CommentsController::OpenCommentDialog);
}

void CommentsController::OpenCommentDialog() {
    CommentsDialog dialog(doc_, file_, window_);
    dialog.UseRecentFolders(store_);
    dialog.exec();
    emit commentsChanged();
}
