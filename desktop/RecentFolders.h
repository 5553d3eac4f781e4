#pragma once

#include <QString>

class SettingsStore;

// The kinds of file the operator picks in file dialogs; each remembers its
// own folder.
enum class FileKind { SettingsRecordFile, DataLog, Comments, GraphImage, Report };

// The folder each kind of file dialog starts in: where the last file of that
// kind was chosen, kept in the settings store across runs, or the home folder
// when none was chosen yet or that folder is gone.
class RecentFolders {
public:
    // `store` must outlive this object.
    explicit RecentFolders(SettingsStore& store);

    QString StartFolder(FileKind kind) const;
    // Remembers the folder of `chosenPath`, a file the operator just chose;
    // an empty path (a cancelled dialog) changes nothing.
    void Remember(FileKind kind, const QString& chosenPath);

private:
    SettingsStore& store_;
};
