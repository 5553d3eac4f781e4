#include "platform/SettingsStore.h"

#include "platform/Clock.h"
#include "platform/FileIo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <cstdint>
#include <limits>
#include <utility>

namespace {
// A format that reads nothing and never writes: the store of a file that must
// not be touched keeps its values in memory only.
QSettings::Format UntouchableFormat() {
    // Static because each registerFormat call takes up another of Qt's few custom formats; one
    // registration serves every store in the process.
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("korvel-untouchable"),
        [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    return format;
}

// Joins "RS-232" and "BaudRate" into "RS-232/BaudRate"; QSettings takes the part before the slash
// as the INI section.
QString Key(const char* section, const char* name) {
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(name);
}
}  // namespace

QString SettingsStore::DefaultFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable and an empty one are treated alike: both lead to .config in the home
    // folder.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/VR5521Kor/Korvel.conf");
}

SettingsStore::SettingsStore() : SettingsStore(DefaultFilePath()) {}

SettingsStore::SettingsStore(const QString& filePath) {
    Open(filePath);
}

namespace {

// The framework's parser takes almost any bytes as settings, and its next
// write would keep them. A settings file is text: lines of "[section]",
// "name=value", comments or nothing, without control characters but the tab
// (DEL is text here: the framework itself writes it inside values as it is).
bool LooksLikeIniText(const QString& filePath) {
    QByteArray text;
    const file_io::Failure unread =
        file_io::ReadRegular(filePath, std::numeric_limits<std::int64_t>::max(), text);
    if (unread)
        return true;  // nothing to set aside; the store reports what it cannot read
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        for (const char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return false;
        }
        const QByteArray text = line.trimmed();
        const bool known = text.isEmpty() || text.startsWith(';') || text.startsWith('#') ||
                           (text.startsWith('[') && text.endsWith(']')) || text.contains('=');
        if (!known)
            return false;
    }
    return true;
}

}  // namespace

void SettingsStore::Open(const QString& filePath) {
    const QFileInfo info(filePath);
    // A device or a FIFO in the file's place is never read nor replaced: the
    // framework writes by renaming a new file over the old one.
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        const QString why =
            info.isDir() ? QCoreApplication::translate("SettingsStore", "это папка")
            : !info.isFile() ? QCoreApplication::translate("SettingsStore", "это не обычный файл")
                             : QCoreApplication::translate("SettingsStore", "нет права на чтение");
        openProblem_ =
            QCoreApplication::translate("SettingsStore",
                                        "Файл настроек %1 не удаётся прочитать (%2). "
                                        "Действуют настройки по умолчанию; изменения не будут "
                                        "сохранены.")
                .arg(filePath, why);
        writeFailureTold_ = true;
        settings_ = std::make_unique<QSettings>(filePath, UntouchableFormat());
        return;
    }
    settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (settings_->status() == QSettings::FormatError || !LooksLikeIniText(filePath))
        SetAside(filePath);
}

void SettingsStore::SetAside(const QString& filePath) {
    // The old object goes before the rename, since a QSettings still alive could write to the path
    // again.
    settings_.reset();
    const QString stamp = platform_clock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString aside = filePath + QStringLiteral(".broken-") + stamp;
    // QFile::rename does not overwrite, so if the name with this second's stamp is taken, the
    // rename fails and the memory-only store is used.
    if (QFile::rename(filePath, aside)) {
        openProblem_ =
            QCoreApplication::translate("SettingsStore",
                                        "Файл настроек %1 повреждён. Он сохранён как %2; "
                                        "действуют настройки по умолчанию.")
                .arg(filePath, aside);
    } else {
        openProblem_ =
            QCoreApplication::translate("SettingsStore",
                                        "Файл настроек %1 повреждён, и его не удалось "
                                        "переименовать. Действуют настройки по умолчанию; "
                                        "изменения не будут сохранены.")
                .arg(filePath);
        writeFailureTold_ = true;
        settings_ = std::make_unique<QSettings>(filePath, UntouchableFormat());
        return;
    }
    // The path is free after the rename, so this store starts empty and a later write creates the
    // file anew.
    settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

void SettingsStore::SetWriteFailureHandler(std::function<void(const QString&)> handler) {
    writeFailed_ = std::move(handler);
    // A write that failed before anyone listened is told now.
    if (writeFailed_ && !untoldFailure_.isEmpty())
        writeFailed_(std::exchange(untoldFailure_, QString()));
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::FilePath() const {
    return settings_->fileName();
}

bool SettingsStore::Sync() {
    settings_->sync();
    if (settings_->status() == QSettings::NoError)
        return true;
    if (!writeFailureTold_) {
        writeFailureTold_ = true;
        const QString message =
            QCoreApplication::translate("SettingsStore",
                                        "Не удаётся записать файл настроек %1. Изменённые "
                                        "настройки не будут сохранены.")
                .arg(FilePath());
        if (writeFailed_)
            writeFailed_(message);
        else
            untoldFailure_ = message;
    }
    return false;
}

QVariant SettingsStore::Value(const QString& key) const {
    const auto held = held_.constFind(key);
    return held != held_.constEnd() ? *held : settings_->value(key);
}

void SettingsStore::KeepFileUnchanged() {
    fileUnchanged_ = true;
}

bool SettingsStore::Put(const QString& key, const QVariant& value) {
    const QVariant now = Value(key);
    if (now.isValid() && now.typeId() == value.typeId() && now == value)
        return true;
    // What the file says as text ("5") equals what is written as a number.
    if (now.typeId() == QMetaType::QString && value.typeId() == QMetaType::Int &&
        now.toString() == value.toString())
        return true;
    if (fileUnchanged_) {
        held_.insert(key, value);
        return true;
    }
    settings_->setValue(key, value);
    return Sync();
}

int SettingsStore::ReadInt(const char* section, const char* name, int missing) const {
    const QVariant v = Value(Key(section, name));
    if (!v.isValid())
        return missing;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QString: {
            bool ok = false;
            const QString text = v.toString().trimmed();
            // The framework's conversion would stop at an embedded NUL and
            // read "5<NUL>junk" as 5.
            const qlonglong n = text.contains(QChar(0)) ? 0 : text.toLongLong(&ok, 10);
            if (!ok || n < INT_MIN || n > INT_MAX)
                return missing;
            return static_cast<int>(n);
        }
        default:
            return missing;
    }
}

bool SettingsStore::WriteInt(const char* section, const char* name, int value) {
    return Put(Key(section, name), value);
}

int SettingsStore::ReadIntOrDefault(const char* section, const char* name, int def) {
    const int v = ReadInt(section, name, -1);
    if (v != -1)
        return v;
    // Reached also for a value ReadInt cannot use, such as "abc", which `def` then replaces in the
    // store. `def` is returned even when the write fails.
    WriteInt(section, name, def);
    return def;
}

std::optional<QByteArray> SettingsStore::ReadBinary(const char* section, const char* name) const {
    const QVariant v = Value(Key(section, name));
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

bool SettingsStore::WriteBinary(const char* section, const char* name, const QByteArray& bytes) {
    return Put(Key(section, name), bytes);
}

std::optional<QString> SettingsStore::ReadString(const char* section, const char* name) const {
    const QVariant v = Value(Key(section, name));
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

bool SettingsStore::WriteString(const char* section, const char* name, const QString& value) {
    return Put(Key(section, name), value);
}
