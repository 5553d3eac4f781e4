#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

// The per-user settings store: an INI file at
// $XDG_CONFIG_HOME/VR5521Kor/Korvel.conf with sections and integer, binary and
// string values. Every write is synced at once.
class SettingsStore {
public:
    // The store of this user; tests point XDG_CONFIG_HOME at a temporary folder.
    SettingsStore();
    // A store in an explicit file, mainly for tests and tools.
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The integer, or `missing` when the value is absent, of another type or not
    // a whole number that fits 32 bits.
    int ReadInt(const char* section, const char* name, int missing = -1) const;
    bool WriteInt(const char* section, const char* name, int value);

    // Reads the integer; a missing value (or one equal to -1) takes `def`, which
    // is written back at once.
    int ReadIntOrDefault(const char* section, const char* name, int def);

    std::optional<QByteArray> ReadBinary(const char* section, const char* name) const;
    bool WriteBinary(const char* section, const char* name, const QByteArray& bytes);

    std::optional<QString> ReadString(const char* section, const char* name) const;
    bool WriteString(const char* section, const char* name, const QString& value);

    QString FilePath() const;

    // Where the default store lives.
    static QString DefaultFilePath();

private:
    bool Sync();

    std::unique_ptr<QSettings> settings_;
};
