#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

// The per-user settings store: an INI file at
// $XDG_CONFIG_HOME/VR5521Kor/Korvel.conf with sections and integer, binary and
// string values. Every write is synced at once; a value written as it already
// is stays untouched, so that two programs sharing the file never undo each
// other's changes.
//
// A file that cannot be parsed is set aside (renamed with ".broken-" and the
// date) and the store starts empty; a file that cannot be read leaves the
// store empty. Either way OpenProblem() says so, and the program goes on with
// its defaults.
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

    // From now on writes are kept in memory only, where later reads find
    // them: the file stays as it is (a tool whose command changes no setting
    // adds no defaults to it).
    void KeepFileUnchanged();

    // What was wrong with the file when the store opened it; empty when all
    // was well.
    const QString& OpenProblem() const { return openProblem_; }
    // Called once, at the first write that does not reach the file (not at
    // all when OpenProblem() has already said the file cannot be used).
    void SetWriteFailureHandler(std::function<void(const QString& message)> handler);

    // Where the default store lives.
    static QString DefaultFilePath();

private:
    void Open(const QString& filePath);
    void SetAside(const QString& filePath);
    QVariant Value(const QString& key) const;
    bool Put(const QString& key, const QVariant& value);
    bool Sync();

    std::unique_ptr<QSettings> settings_;
    QString openProblem_;
    std::function<void(const QString&)> writeFailed_;
    bool writeFailureTold_ = false;
    bool fileUnchanged_ = false;
    QHash<QString, QVariant> held_;
    QString untoldFailure_;  // the first failed write's message, while no handler listens
};
