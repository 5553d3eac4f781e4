#pragma once

#include "desktop/RecentFolders.h"

class QWidget;
class SettingsStore;
struct FileDialogSpec;

// The file dialogs of one kind of file, through OperatorDialogs: each opens in
// the folder of the last file of that kind (else the home folder) unless the
// spec names a full path, and remembers the folder of the file chosen.
class RecentFolderDialogs {
public:
    // `store` must outlive this object.
    RecentFolderDialogs(SettingsStore& store, FileKind kind);

    QString SaveFileName(QWidget* parent, FileDialogSpec spec);
    QString OpenFileName(QWidget* parent, FileDialogSpec spec);

private:
    QString Chosen(const QString& path);

    RecentFolders folders_;
    FileKind kind_;
};
