/*
 * Keeps one folder path per kind of file in the settings store, under a key chosen by KeyOf().
 * Remember() writes it and StartFolder() checks it again on reading, as the folder may have gone
 * since.
 */
#include "desktop/RecentFolders.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* KeyOf(FileKind kind) {
    switch (kind) {
        case FileKind::SettingsRecordFile:
            return keys::settings::kLastParamFileDir;
        case FileKind::DataLog:
            return keys::settings::kLastDataLogDir;
        case FileKind::Comments:
            return keys::settings::kLastCommentsDir;
        case FileKind::GraphImage:
            return keys::settings::kLastGraphImageDir;
        case FileKind::Report:
            return keys::settings::kLastReportDir;
    }
    return keys::settings::kLastParamFileDir;
}

}  // namespace

RecentFolders::RecentFolders(SettingsStore& store) : store_(store) {}

QString RecentFolders::StartFolder(FileKind kind) const {
    const auto stored = store_.ReadString(keys::settings::kSection, KeyOf(kind));
    // A relative path would depend on the working directory of the process, so it is passed over
    // for the home folder.
    if (stored && !stored->isEmpty() && QFileInfo(*stored).isAbsolute() &&
        QFileInfo(*stored).isDir()) {
        return *stored;
    }
    return QDir::homePath();
}

void RecentFolders::Remember(FileKind kind, const QString& chosenPath) {
    if (chosenPath.isEmpty())
        return;
    // Choosing /data/run.txt stores /data; the file itself need not exist yet.
    const QString folder = QFileInfo(chosenPath).absolutePath();
    store_.WriteString(keys::settings::kSection, KeyOf(kind), folder);
}
