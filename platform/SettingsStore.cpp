#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <climits>

namespace {
QString Key(const char* section, const char* name) {
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(name);
}
}  // namespace

QString SettingsStore::DefaultFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/VR5521Kor/Korvel.conf");
}

SettingsStore::SettingsStore() : SettingsStore(DefaultFilePath()) {}

SettingsStore::SettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::FilePath() const {
    return settings_->fileName();
}

bool SettingsStore::Sync() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

int SettingsStore::ReadInt(const char* section, const char* name, int missing) const {
    const QVariant v = settings_->value(Key(section, name));
    if (!v.isValid())
        return missing;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QString: {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok, 10);
            if (!ok || n < INT_MIN || n > INT_MAX)
                return missing;
            return static_cast<int>(n);
        }
        default:
            return missing;
    }
}

bool SettingsStore::WriteInt(const char* section, const char* name, int value) {
    settings_->setValue(Key(section, name), value);
    return Sync();
}

int SettingsStore::ReadIntOrDefault(const char* section, const char* name, int def) {
    const int v = ReadInt(section, name, -1);
    if (v != -1)
        return v;
    WriteInt(section, name, def);
    return def;
}

std::optional<QByteArray> SettingsStore::ReadBinary(const char* section, const char* name) const {
    const QVariant v = settings_->value(Key(section, name));
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

bool SettingsStore::WriteBinary(const char* section, const char* name, const QByteArray& bytes) {
    settings_->setValue(Key(section, name), bytes);
    return Sync();
}

std::optional<QString> SettingsStore::ReadString(const char* section, const char* name) const {
    const QVariant v = settings_->value(Key(section, name));
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

bool SettingsStore::WriteString(const char* section, const char* name, const QString& value) {
    settings_->setValue(Key(section, name), value);
    return Sync();
}
