// A settings file edited by hand, of any content. Reading never changes the
// file; a file the store cannot use is set aside whole. A number is read only
// when its text is a whole decimal number that fits 32 bits, and then as that
// number. Writing one value changes no other value.
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "platform/Clock.h"
#include "platform/Rs232Section.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

using fuzz::Check;

namespace {

struct Key {
    const char* section;
    const char* name;
};

namespace ks = keys::settings;
namespace kr = keys::rs232;
constexpr std::array kNumbers{
    Key{ks::kSection, ks::kTimerPeriod},
    Key{ks::kSection, ks::kMonRetryNum},
    Key{ks::kSection, ks::kMonRetryPauseNum},
    Key{ks::kSection, ks::kMaxTime},
    Key{ks::kSection, ks::kStrtWndWidth},
    Key{ks::kSection, ks::kStrtWndHeight},
    Key{ks::kSection, ks::kFrmViewWidth},
    Key{ks::kSection, ks::kSaveWindowSizes},
    Key{ks::kSection, ks::kFixFV},
    Key{kr::kSection, kr::kComPortNumber},
    Key{kr::kSection, kr::kBaudRate},
    Key{kr::kSection, kr::kParityCheck},
    Key{kr::kSection, kr::kParityType},
    Key{kr::kSection, kr::kNumStopBits},
    Key{kr::kSection, kr::kEnbMsg},
};
constexpr std::array kOthers{
    Key{ks::kSection, ks::kBlockCurSet}, Key{ks::kSection, ks::kColumns},
    Key{ks::kSection, ks::kGraphs},      Key{ks::kSection, ks::kParams},
    Key{kr::kSection, kr::kDeviceName},
};

// What the store makes of every key, to compare before and after.
struct Reading {
    std::vector<std::optional<int>> numbers;
    std::vector<std::optional<QByteArray>> binaries;
    std::vector<std::optional<QString>> strings;
    bool operator==(const Reading&) const = default;
};

// The number of a key, or nothing when ReadInt gives the caller's fallback.
std::optional<int> Number(const SettingsStore& store, const Key& key) {
    const int a = store.ReadInt(key.section, key.name, -7);
    const int b = store.ReadInt(key.section, key.name, -8);
    if (a != b)
        return std::nullopt;
    return a;
}

// A number read from text is exactly what that text says in decimal.
void CheckNumber(const SettingsStore& store, const Key& key) {
    const std::optional<int> number = Number(store, key);
    const std::optional<QString> text = store.ReadString(key.section, key.name);
    if (!number || !text)
        return;
    // Text with a NUL inside is never a number.
    Check(!text->contains(QChar(0)));
    const QByteArray digits = text->trimmed().toLatin1();
    Check(!digits.isEmpty());
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(digits.constData(), &end, 10);
    Check(errno == 0 && *end == '\0' && n == *number);
}

Reading Read(const SettingsStore& store) {
    Reading r;
    for (const Key& key : kNumbers) {
        r.numbers.push_back(Number(store, key));
        r.strings.push_back(store.ReadString(key.section, key.name));
    }
    for (const Key& key : kOthers) {
        r.binaries.push_back(store.ReadBinary(key.section, key.name));
        r.strings.push_back(store.ReadString(key.section, key.name));
    }
    return r;
}

// The file set aside under its ".broken-" name, which must hold every byte.
void CheckSetAside(const QString& path, const QByteArray& bytes) {
    const QString aside = path + QStringLiteral(".broken-") +
                          platform_clock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    Check(fuzz::ReadFile(aside) == bytes);
    Check(!QFile::exists(path));
    QFile::remove(aside);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool clockFixed = [] {
        platform_clock::SetFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        return true;
    }();
    (void)clockFixed;
    if (size < 4)
        return 0;
    // The last four bytes are a number to write; the rest is the file.
    const int toWrite = static_cast<int>(static_cast<std::uint32_t>(data[size - 4]) |
                                         (data[size - 3] << 8) | (data[size - 2] << 16) |
                                         (static_cast<std::uint32_t>(data[size - 1]) << 24));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size - 4));
    const QString path = fuzz::NextFile(".conf");
    fuzz::WriteFile(path, bytes);

    Reading before;
    {
        SettingsStore store(path);
        if (!store.OpenProblem().isEmpty()) {
            CheckSetAside(path, bytes);
            return 0;
        }
        for (const Key& key : kNumbers)
            CheckNumber(store, key);
        before = Read(store);
    }
    Check(fuzz::ReadFile(path) == bytes);

    const std::size_t index = data[0] % kNumbers.size();
    const Key& written = kNumbers[index];
    {
        SettingsStore store(path);
        if (!store.WriteInt(written.section, written.name, toWrite)) {
            QFile::remove(path);
            return 0;
        }
        Check(store.ReadInt(written.section, written.name) == toWrite);
    }
    SettingsStore reopened(path);
    Reading after = Read(reopened);
    Check(after.numbers[index] == toWrite);
    after.numbers[index] = before.numbers[index];
    after.strings[index] = before.strings[index];
    Check(after == before);
    QFile::remove(path);
    return 0;
}
