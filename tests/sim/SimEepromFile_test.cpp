/*
 * Saves and loads an EEPROM image through SimEepromFile and checks that anything but an intact
 * regular file is refused with a message. Each test works on one path in its own temporary folder,
 * which starts out without the file; the damage test saves a good file first and then spoils
 * copies of its bytes.
 */
#include "sim/SimEepromFile.h"
#include "tests/support/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace {

class SimEepromFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("unit.eeprom");
    // Byte i holds i * 7 modulo 256, so byte 37 is 259 - 256 = 3. As 7 is odd, no value repeats
    // within 103 bytes, and a shifted or swapped byte shows up in the comparison.
    std::vector<std::uint8_t> image = [] {
        std::vector<std::uint8_t> v(103);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<std::uint8_t>(i * 7);
        return v;
    }();
};

TEST_F(SimEepromFileTest, SavedImageLoadsBack) {
    QString error;
    ASSERT_TRUE(SimEepromFile::Save(path, image, &error)) << error.toStdString();
    const auto loaded = SimEepromFile::Load(path, image.size(), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(*loaded, image);
}

TEST_F(SimEepromFileTest, MissingFileIsToldApart) {
    QString error;
    bool missing = false;
    EXPECT_FALSE(SimEepromFile::Load(path, image.size(), &error, &missing));
    EXPECT_TRUE(missing);
}

TEST_F(SimEepromFileTest, DamagedFilesAreRefused) {
    ASSERT_TRUE(SimEepromFile::Save(path, image, nullptr));
    ASSERT_TRUE(QFileInfo::exists(path));
    const QByteArray good = FileBytes(path);
    struct Damage {
        const char* name;
        QByteArray bytes;
    };
    // Each copy is spoiled in one place: a single bit of byte 20, the first byte of the tag, or
    // the format number at byte 4.
    QByteArray flipped = good;
    flipped[20] = static_cast<char>(flipped[20] ^ 0x01);
    QByteArray tag = good;
    tag[0] = 'X';
    QByteArray format = good;
    format[4] = 2;
    const Damage damages[] = {
        {"empty", QByteArray()},
        {"short", good.left(good.size() - 1)},
        {"long", good + QByteArray(1, '\0')},
        {"flipped byte", flipped},
        {"tag", tag},
        {"format", format},
    };
    for (const Damage& d : damages) {
        WriteFileBytes(path, d.bytes);
        QString error;
        // Starting from true proves that Load itself clears the flag: a damaged file is there,
        // which is not the same as a missing one.
        bool missing = true;
        EXPECT_FALSE(SimEepromFile::Load(path, image.size(), &error, &missing)) << d.name;
        EXPECT_FALSE(missing) << d.name;
        EXPECT_FALSE(error.isEmpty()) << d.name;
    }
}

TEST_F(SimEepromFileTest, UnwritablePlaceFails) {
    QString error;
    EXPECT_FALSE(SimEepromFile::Save(dir.filePath("no/such/dir/unit.eeprom"), image, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A FIFO named as the EEPROM file is neither read nor replaced: the
// simulator says so at once instead of waiting for a writer.
TEST_F(SimEepromFileTest, AFifoIsNoEepromFile) {
    const QByteArray fifo = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Opening a FIFO for reading can block until a writer opens it, so the load runs in a thread
    // of its own and the test can give up after ten seconds.
    auto load = std::async(std::launch::async, [this] {
        QString error;
        const bool loaded = SimEepromFile::Load(path, image.size(), &error).has_value();
        return loaded ? QString() : error;
    });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer that comes and goes ends the waiting reader.
        ::close(::open(fifo.constData(), O_WRONLY));
        FAIL() << "loading a FIFO waited for a writer";
    }
    EXPECT_EQ(load.get(), path + ": not a regular file");

    QString error;
    EXPECT_FALSE(SimEepromFile::Save(path, image, &error));
    EXPECT_EQ(error, path + ": not a regular file");
    // The error alone would not show that Save left the FIFO in place, so its type is read back.
    struct stat st {};
    ASSERT_EQ(::stat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
