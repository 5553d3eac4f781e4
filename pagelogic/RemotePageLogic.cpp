/*
 * Moves the remote access settings between the page's texts, the settings section and a separate
 * token file. Check stops at the first field that fails, and Apply goes on only when nothing was
 * refused. Apply changes the token file before it saves the section and fills `taken`, so a token
 * that cannot be written leaves both as they were. Server names are split by the same helper when
 * checked and when stored, so the names judged are the names kept.
 */
#include "pagelogic/RemotePageLogic.h"

#include "remote/RemoteHost.h"
#include "remote/RemoteToken.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

namespace {

// Runs of blanks and commas count as one separator, so "a, b  c" gives three names. Blank text
// gives an empty list, which passes Check.
QStringList Names(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

}  // namespace

RemotePageLogic::Texts RemotePageLogic::Shown(const RemoteSettings& settings,
                                              const QByteArray& token) {
    return {settings.enabled,
            settings.address,
            QString::number(settings.port),
            QString::fromLatin1(token),
            settings.tlsCert,
            settings.tlsKey,
            settings.allowedHosts.join(QLatin1Char(' '))};
}

std::optional<field_exchange::Refusal> RemotePageLogic::Check(const Texts& texts) {
    // QHostAddress parses literal addresses and looks up no names, so "localhost" gives a null
    // address and is refused.
    const QHostAddress address(texts.address.trimmed());
    if (address.isNull())
        return field_exchange::Refusal{
            kAddress, QCoreApplication::translate(
                          "RemotePageLogic", "Введите адрес IPv4 или IPv6, например 127.0.0.1.")};
    const auto port = field_exchange::IntegerInRange(texts.port, 1, 65535);
    if (!port.Ok())
        return field_exchange::Refusal{kPort, port.message};
    if (texts.enabled && !address.isLoopback() && texts.token.isEmpty())
        return field_exchange::Refusal{
            kAddress, QCoreApplication::translate("RemotePageLogic",
                                                  "Для адреса, отличного от 127.0.0.1, нужен ключ "
                                                  "доступа: нажмите «Новый ключ».")};
    // True when exactly one of the two paths is blank; both blank means no TLS files and passes.
    if (texts.tlsCert.trimmed().isEmpty() != texts.tlsKey.trimmed().isEmpty())
        return field_exchange::Refusal{
            kTlsCert, QCoreApplication::translate("RemotePageLogic",
                                                  "Укажите и сертификат TLS, и его ключ.")};
    for (const QString& name : Names(texts.allowedHosts)) {
        // NameProblem returns an empty text for an acceptable name. Its own text is not shown; the
        // message below quotes the offending name instead.
        if (!remote_host::NameProblem(name).isEmpty())
            return field_exchange::Refusal{
                kAllowedHosts,
                QCoreApplication::translate("RemotePageLogic",
                                            "«%1» — не имя сервера: нужно имя компьютера, "
                                            "можно с портом, например still.local или "
                                            "proxy.lan:443.")
                    .arg(name)};
    }
    return std::nullopt;
}

std::optional<field_exchange::Refusal> RemotePageLogic::Apply(const Texts& texts,
                                                              SettingsStore& store,
                                                              RemoteSettings& taken) {
    if (auto refusal = Check(texts))
        return refusal;
    const QString tokenPath = RemoteSettings::TokenPath(store);
    if (texts.token.isEmpty()) {
        QFile::remove(tokenPath);
    } else {
        QString error;
        if (!remote_token::Save(tokenPath, texts.token.toLatin1(), error))
            return field_exchange::Refusal{kAddress, error};
    }
    RemoteSettings settings;
    settings.enabled = texts.enabled;
    // Stores the form Qt prints rather than the typed one: "0:0:0:0:0:0:0:1" becomes "::1".
    settings.address = QHostAddress(texts.address.trimmed()).toString();
    // The value is present because Check accepted the same text with the same limits.
    settings.port = *field_exchange::IntegerInRange(texts.port, 1, 65535).value;
    settings.tlsCert = texts.tlsCert.trimmed();
    settings.tlsKey = texts.tlsKey.trimmed();
    settings.allowedHosts = Names(texts.allowedHosts);
    settings.Save(store);
    taken = settings;
    return std::nullopt;
}

QByteArray RemotePageLogic::StoredToken(const SettingsStore& store) {
    QByteArray token;
    QString error;
    return remote_token::Load(RemoteSettings::TokenPath(store), token, error) ? token
                                                                              : QByteArray();
}
