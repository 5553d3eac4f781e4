/*
 * Checks tokens made, saved, loaded and compared by remote_token against real files in a temporary
 * folder. The fixture's Write gives a file exact bytes and an exact mode, so a test can show Load
 * either good or unacceptable input. Generated tokens serve as input for the permission and saving
 * tests.
 */
#include "remote/RemoteToken.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RemoteTokenTest : public testing::Test {
protected:
    QString Write(const char* name, const QByteArray& text, mode_t mode) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The mode is set by chmod after the file is closed, since the mode of a newly created
        // file also depends on the umask.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(RemoteTokenTest, GeneratedTokensHoldTwoHundredFiftySixBitsAndDiffer) {
    QSet<QByteArray> seen;
    for (int k = 0; k < 100; ++k) {
        const QByteArray token = remote_token::Generate();
        EXPECT_EQ(token.size(), 64);
        // fromHex skips characters that are not hex and toHex writes lowercase, so the round trip
        // gives back the same bytes for lowercase hex alone. 64 digits of 4 bits make 256 bits.
        EXPECT_EQ(QByteArray::fromHex(token).toHex(), token);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST_F(RemoteTokenTest, ATokenFileOthersCanReadOrWriteIsRefused) {
    const QByteArray token = remote_token::Generate();
    struct Case {
        mode_t mode;
        bool accepted;
    } cases[] = {{0600, true},  {0400, true},  {0640, false},
                 {0604, false}, {0620, false}, {0666, false}};
    for (const Case& c : cases) {
        const QString path = Write("token", token + "\n", c.mode);
        QByteArray loaded;
        QString error;
        EXPECT_EQ(remote_token::Load(path, loaded, error), c.accepted) << std::oct << c.mode;
        if (c.accepted) {
            EXPECT_EQ(loaded, token);
        } else {
            EXPECT_TRUE(error.contains(QStringLiteral("chmod 600"))) << error.toStdString();
            // The message never shows the secret.
            EXPECT_FALSE(error.contains(QString::fromLatin1(token)));
        }
    }
}

TEST_F(RemoteTokenTest, ATokenShorterThanOneHundredTwentyEightBitsIsRefused) {
    // In turn: 31 digits are 124 bits, one digit short of 128; nothing at all; 40 characters that
    // are not hex; and enough digits, but behind a leading newline.
    for (const QByteArray& text : {QByteArray(31, 'a'), QByteArray(), QByteArray("g").repeated(40),
                                   QByteArray("\n") + QByteArray(40, 'a')}) {
        QByteArray loaded;
        QString error;
        EXPECT_FALSE(remote_token::Load(Write("short", text, 0600), loaded, error)) << text.data();
    }
    QByteArray loaded;
    QString error;
    EXPECT_FALSE(remote_token::Load(dir.filePath(QStringLiteral("missing")), loaded, error));
}

TEST_F(RemoteTokenTest, ASavedTokenIsOwnerOnlyAndLoadsAgain) {
    const QString path = dir.filePath(QStringLiteral("saved"));
    const QByteArray token = remote_token::Generate();
    QString error;
    ASSERT_TRUE(remote_token::Save(path, token, error)) << error.toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QByteArray loaded;
    EXPECT_TRUE(remote_token::Load(path, loaded, error));
    EXPECT_EQ(loaded, token);
}

TEST(RemoteTokenEqualTest, ComparesWholeTokens) {
    EXPECT_TRUE(remote_token::Equal("abcd", "abcd"));
    EXPECT_FALSE(remote_token::Equal("abcd", "abce"));
    EXPECT_FALSE(remote_token::Equal("abcd", "abc"));
    EXPECT_FALSE(remote_token::Equal("", "a"));
    EXPECT_FALSE(remote_token::Equal("xbcd", "abcd"));
}

}  // namespace
