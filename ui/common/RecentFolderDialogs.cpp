/*
 * Sets the start folder in its own copy of the spec, replacing what the caller put there, then
 * passes it to the dialogs in use.
 */
#include "ui/common/RecentFolderDialogs.h"

#include "ui/common/OperatorDialogs.h"

RecentFolderDialogs::RecentFolderDialogs(SettingsStore& store, FileKind kind)
    : folders_(store), kind_(kind) {}

QString RecentFolderDialogs::SaveFileName(QWidget* parent, FileDialogSpec spec) {
    spec.startFolder = folders_.StartFolder(kind_);
    return Chosen(OperatorDialogs::Current().SaveFileName(parent, spec));
}

QString RecentFolderDialogs::OpenFileName(QWidget* parent, FileDialogSpec spec) {
    spec.startFolder = folders_.StartFolder(kind_);
    return Chosen(OperatorDialogs::Current().OpenFileName(parent, spec));
}

// The empty path of a cancelled dialog goes to Remember() too.
QString RecentFolderDialogs::Chosen(const QString& path) {
    folders_.Remember(kind_, path);
    return path;
}
