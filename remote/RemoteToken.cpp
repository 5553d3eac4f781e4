#include "remote/RemoteToken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <sys/stat.h>

#include <array>

namespace remote_token {
namespace {

constexpr qint64 kMaxFileBytes = 4096;

bool IsHexDigits(const QByteArray& text) {
    for (char c : text) {
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit)
            return false;
    }
    return true;
}

}  // namespace

QByteArray Generate() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()),
                      static_cast<qsizetype>(sizeof(words)))
        .toHex();
}

bool Load(const QString& path, QByteArray& token, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = QStringLiteral(
                    "%1: others than its owner may read it; make it owner-only "
                    "(chmod 600)")
                    .arg(path);
        return false;
    }
    const QByteArray text = file.read(kMaxFileBytes);
    const QByteArray line = text.left(text.indexOf('\n')).trimmed();
    if (line.size() < kMinDigits || !IsHexDigits(line)) {
        error = QStringLiteral(
                    "%1: the first line must hold a token of at least %2 hexadecimal "
                    "digits")
                    .arg(path)
                    .arg(kMinDigits);
        return false;
    }
    token = line;
    return true;
}

bool Save(const QString& path, const QByteArray& token, QString& error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(token + '\n') != token.size() + 1 || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool Equal(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace remote_token
