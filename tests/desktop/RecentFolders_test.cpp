/*
 * Checks where file dialogs start: a kind of file has its own remembered folder in the settings
 * store, and the home folder stands in when there is no usable one. The settings file lies in a
 * temporary directory, so the user's own settings are not involved.
 */
#include "desktop/RecentFolders.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace ks = keys::settings;

class RecentFoldersTest : public testing::Test {
protected:
    QString ConfPath() const { return dir.filePath("Korvel.conf"); }

    QTemporaryDir dir;
};

TEST_F(RecentFoldersTest, EachKindStartsInTheFolderOfItsLastFileAcrossRuns) {
    // The folders have to exist, since a remembered folder that is gone gives the home folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath("logs"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("params"));
    {
        // This store goes out of scope before the second one opens the same file, which plays the
        // part of a program restart.
        SettingsStore store(ConfPath());
        RecentFolders folders(store);
        for (FileKind kind : {FileKind::SettingsRecordFile, FileKind::DataLog, FileKind::Comments,
                              FileKind::GraphImage, FileKind::Report})
            EXPECT_EQ(folders.StartFolder(kind), QDir::homePath());
        folders.Remember(FileKind::DataLog, dir.filePath("logs/run1.txt"));
        folders.Remember(FileKind::SettingsRecordFile, dir.filePath("params/still.bin"));
        // A cancelled dialog keeps what was there.
        folders.Remember(FileKind::SettingsRecordFile, QString());
    }
    SettingsStore store(ConfPath());
    RecentFolders folders(store);
    EXPECT_EQ(folders.StartFolder(FileKind::DataLog), dir.filePath("logs"));
    EXPECT_EQ(folders.StartFolder(FileKind::SettingsRecordFile), dir.filePath("params"));
    EXPECT_EQ(folders.StartFolder(FileKind::Comments), QDir::homePath());
    // The folder alone is stored, without run1.txt.
    EXPECT_EQ(store.ReadString(ks::kSection, ks::kLastDataLogDir), dir.filePath("logs"));
}

TEST_F(RecentFoldersTest, AStoredFolderThatCannotBeOpenedGivesTheHomeFolder) {
    const QString file = dir.filePath("plain.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* what;
        QString stored;
    } cases[] = {
        {"removed", dir.filePath("gone")},
        {"a file", file},
        {"relative", QStringLiteral("logs")},
        {"empty", QString()},
    };
    SettingsStore store(ConfPath());
    RecentFolders folders(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.WriteString(ks::kSection, ks::kLastCommentsDir, c.stored);
        EXPECT_EQ(folders.StartFolder(FileKind::Comments), QDir::homePath());
    }
    // An integer in place of a path is treated like the unusable strings above.
    store.WriteInt(ks::kSection, ks::kLastCommentsDir, 7);
    EXPECT_EQ(folders.StartFolder(FileKind::Comments), QDir::homePath());
}

}  // namespace
