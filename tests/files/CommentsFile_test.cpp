/*
 * Checks the file that the user's comments are appended to, down to the exact bytes on disk. Open
 * accepts a plain writable file or creates one, Append adds one entry in Windows-1251 ended by LF,
 * and LastError tells why either of them failed. After a failed Append the file stays open if the
 * same entry can succeed later, as with a full disk or a read-only mode, and is closed if the path
 * no longer leads to the opened file.
 */
#include "files/CommentsFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

class CommentsFileTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    CommentsFile file;
};

TEST_F(CommentsFileTest, EveryLineEndIsOneLf) {
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes;
    };
    // Append turns CR LF and a lone CR into LF and then adds its own LF. So "a\rb\r" ends in two
    // of them, and an empty box still leaves one empty line.
    const Case cases[] = {
        {"typed abc, Enter, 12", QStringLiteral("abc\n12"), QByteArray("abc\n12\n")},
        {"empty box", QString(), QByteArray("\n")},
        {"pasted CR LF", QStringLiteral("a\r\nb"), QByteArray("a\nb\n")},
        {"pasted CR", QStringLiteral("a\rb\r"), QByteArray("a\nb\n\n")},
        {"Cyrillic in Windows-1251", QStringLiteral("Тбак 78"),
         QByteArray("\xD2\xE1\xE0\xEA 78\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as the file name, so each case starts with a file of its own.
        const QString path = Path(QString::fromLatin1(c.name));
        ASSERT_TRUE(file.Open(path)) << file.LastError().toStdString();
        ASSERT_TRUE(file.Append(c.text)) << file.LastError().toStdString();
        file.Close();
        // Compared as hex, so that a failure shows line ends and Cyrillic bytes in readable form.
        EXPECT_EQ(FileBytes(path).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
    }
}

TEST_F(CommentsFileTest, AppendsAfterWhatIsThereAndCreatesAMissingFile) {
    const QString old = Path("old.txt");
    WriteFileBytes(old, "earlier\r\n");
    ASSERT_TRUE(file.Open(old));
    ASSERT_TRUE(file.Append(QStringLiteral("one")));
    ASSERT_TRUE(file.Append(QStringLiteral("two")));
    file.Close();
    // The CR LF already in the file stays as it was; only new entries are normalised.
    EXPECT_EQ(FileBytes(old), QByteArray("earlier\r\none\ntwo\n"));

    const QString fresh = Path("new.txt");
    ASSERT_TRUE(file.Open(fresh));
    // Open alone creates the file, before anything is appended.
    EXPECT_EQ(FileBytes(fresh), QByteArray());
}

TEST_F(CommentsFileTest, WhatIsNotAPlainWritableFileIsRefused) {
    const QString fifo = Path("fifo");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    const QString locked = Path("locked.txt");
    WriteFileBytes(locked, "kept\n");
    ASSERT_EQ(0, ::chmod(QFile::encodeName(locked).constData(), 0444));
    // The devices can be opened for writing and a FIFO can block the opener until a reader comes,
    // so a plain attempt to open is not enough to tell these paths apart from a regular file.
    const QString paths[] = {dir.path(),
                             fifo,
                             QStringLiteral("/dev/full"),
                             QStringLiteral("/dev/null"),
                             locked,
                             Path("missing/dir/c.txt")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(file.Open(path));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.LastError(), QStringLiteral("Error open ") + path);
    }
    EXPECT_EQ(FileBytes(locked), QByteArray("kept\n"));
}

TEST_F(CommentsFileTest, FullDiskLeavesNoPartOfTheEntryAndTheFileOpen) {
    const QString path = Path("c.txt");
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Append(QStringLiteral("first")));
    {
        // "first" and its LF take 6 bytes, so 4 of the 13 bytes of the next entry would fit under
        // the limit of 10. The file must be back at 6 bytes after the failure, not left at 10.
        FileSizeLimit full(10);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(file.Append(QStringLiteral("second entry")));
    }
    EXPECT_TRUE(file.LastError().startsWith(QStringLiteral("Error write ") + path + ": "))
        << file.LastError().toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("first\n"));
    EXPECT_TRUE(file.IsOpen());
    // Once there is room again the same entry goes in.
    EXPECT_TRUE(file.Append(QStringLiteral("second entry")));
    EXPECT_EQ(FileBytes(path), QByteArray("first\nsecond entry\n"));
}

TEST_F(CommentsFileTest, RemovedOrReplacedFileIsClosedAndSaysSo) {
    const QString path = Path("c.txt");
    // The first pass leaves the path empty, so Open in the second pass creates the file anew.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "removed");
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(QFile::remove(path));
        if (replace)
            WriteFileBytes(path, "other\n");
        // On POSIX a descriptor outlives the name of its file, so a write could succeed and still
        // be lost. The path has to be compared with the open file before the entry counts as
        // written.
        EXPECT_FALSE(file.Append(QStringLiteral("lost?")));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(file.LastError().startsWith(QStringLiteral("Error write ") + path + ": "));
        EXPECT_TRUE(file.LastError().contains(QStringLiteral("removed")));
        // In the replaced case the new file at the path must not receive the entry either.
        EXPECT_EQ(FileBytes(path), replace ? QByteArray("other\n") : QByteArray("<missing>"));
    }
}

TEST_F(CommentsFileTest, FileMadeReadOnlyIsNotWrittenAndStaysOpen) {
    const QString path = Path("c.txt");
    ASSERT_TRUE(file.Open(path));
    // Changing the mode does not take write access from a descriptor that is already open, so the
    // refusal depends on a look at the file when Append is called.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));
    EXPECT_FALSE(file.Append(QStringLiteral("entry")));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.LastError().startsWith(QStringLiteral("Error write ") + path + ": "));
    EXPECT_TRUE(file.LastError().contains(QStringLiteral("read-only")));
    EXPECT_EQ(FileBytes(path), QByteArray());

    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0644));
    // No second Open is needed once the mode is back.
    EXPECT_TRUE(file.Append(QStringLiteral("entry")));
    EXPECT_EQ(FileBytes(path), QByteArray("entry\n"));
}

}  // namespace
