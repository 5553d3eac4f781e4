#pragma once

#include "files/CommentsFile.h"

#include <QObject>

class Document;
class SettingsStore;
class MainMenu;
class QWidget;

// "Ко&мментарий": opens the comment dialog on the comments file, which this
// object keeps open between the dialog's openings for the document.
class CommentsController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the dialog and of this object.
    CommentsController(Document& doc, SettingsStore& store, QWidget* window);
    ~CommentsController() override;

    void Connect(const MainMenu& menu);
    void OpenCommentDialog();

    const CommentsFile& File() const { return file_; }

signals:
    // The dialog closed: the file may have been opened, closed or added to.
    void commentsChanged();

private:
    Document& doc_;
    SettingsStore& store_;
    QWidget* window_;
    CommentsFile file_;
};
