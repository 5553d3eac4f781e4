/*
 * Moves the MQTT settings between the page's texts, the settings section and a separate password
 * file. Apply runs Check, then changes the password file, then saves the section and fills `taken`
 * last. A password file that cannot be written therefore ends the call with the section and
 * `taken` as they were. The password never enters the settings object, which is why Shown receives
 * it as an argument and StoredPassword reads it on its own.
 */
#include "pagelogic/MqttPageLogic.h"

#include "mqtt/MqttUnitId.h"
#include "platform/FileIo.h"
#include "platform/SecretFile.h"

#include <QCoreApplication>
#include <QFile>

namespace {

field_exchange::Refusal Refused(MqttPageLogic::Field field, const QString& text) {
    return {field, text};
}

}  // namespace

MqttPageLogic::Texts MqttPageLogic::Shown(const MqttSettings& settings,
                                          const QByteArray& password) {
    return {settings.enabled, settings.broker, settings.user, QString::fromUtf8(password),
            settings.caFile,  settings.unitId};
}

std::optional<field_exchange::Refusal> MqttPageLogic::Check(const Texts& texts) {
    QString host;
    quint16 port = 0;
    // The parsed host and port are dropped after the check; Apply stores the broker as trimmed
    // text.
    if (!ParseMqttBroker(texts.broker.trimmed(), host, port))
        return Refused(kBroker, QCoreApplication::translate(
                                    "MqttPageLogic",
                                    "Введите брокер как адрес:порт, например 127.0.0.1:1883."));
    // The two tests differ exactly when one of the pair is missing: user "a" with no password
    // gives false != true and is refused. Only the user is trimmed, so a password made of blanks
    // counts as given.
    if (texts.user.trimmed().isEmpty() != texts.password.isEmpty())
        return Refused(kUser, QCoreApplication::translate(
                                  "MqttPageLogic",
                                  "Укажите и пользователя, и пароль, или ни того, ни другого."));
    // StoredPassword reads back only the first line of the file, so the part after a line break
    // would be lost.
    if (texts.password.contains(QLatin1Char('\n')))
        return Refused(kUser, QCoreApplication::translate(
                                  "MqttPageLogic", "Пароль не может содержать перевод строки."));
    const QString ca = texts.caFile.trimmed();
    if (!ca.isEmpty() && !file_io::CanRead(ca))
        return Refused(kCaFile, QCoreApplication::translate("MqttPageLogic",
                                                            "Файл сертификата ЦС не читается."));
    const QString id = texts.unitId.trimmed();
    if (!id.isEmpty() && !mqtt_unit_id::IsValid(id))
        return Refused(
            kUnitId,
            QCoreApplication::translate(
                "MqttPageLogic", "Код блока: от 1 до 64 латинских букв, цифр, знаков «-» и «_»."));
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MqttPageLogic::Apply(const Texts& texts,
                                                            SettingsStore& store,
                                                            MqttSettings& taken) {
    if (auto refusal = Check(texts))
        return refusal;
    const QString passwordPath = MqttSettings::PasswordPath(store);
    if (texts.password.isEmpty()) {
        // With no file present, remove just returns false, which is no failure here.
        QFile::remove(passwordPath);
    } else {
        QString error;
        if (!secret_file::WriteLine(passwordPath, texts.password.toUtf8(), error))
            return field_exchange::Refusal{kUser, error};
    }
    MqttSettings settings;
    settings.enabled = texts.enabled;
    settings.broker = texts.broker.trimmed();
    settings.user = texts.user.trimmed();
    settings.caFile = texts.caFile.trimmed();
    settings.unitId = texts.unitId.trimmed();
    settings.Save(store);
    taken = settings;
    return std::nullopt;
}

QByteArray MqttPageLogic::StoredPassword(const SettingsStore& store) {
    QByteArray password;
    QString error;
    // A failed read yields an empty password and drops the error text, so the caller sees the same
    // result as for an absent file.
    return secret_file::ReadFirstLine(MqttSettings::PasswordPath(store), password, error)
               ? password
               : QByteArray();
}
