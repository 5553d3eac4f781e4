/*
 * Creates, reads, writes and compares the access token. File access goes through secret_file; the
 * rules on length and digits are applied here, when a token is loaded.
 */
#include "remote/RemoteToken.h"

#include "platform/SecretFile.h"

#include <QRandomGenerator>

#include <array>

namespace remote_token {
namespace {

// Empty text passes, so Load checks the length as well.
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
    // Eight words of 32 bits make 256 bits, or 32 bytes, and toHex writes two digits for each
    // byte: 64 in all.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()),
                      static_cast<qsizetype>(sizeof(words)))
        .toHex();
}

bool Load(const QString& path, QByteArray& token, QString& error) {
    QByteArray line;
    if (!secret_file::ReadFirstLine(path, line, error))
        return false;
    // Trimmed before the checks, so blanks around the token neither count as digits nor cause a
    // refusal. `token` is set only after both checks pass.
    line = line.trimmed();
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
    return secret_file::WriteLine(path, token, error);
}

bool Equal(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Differing bits are gathered without leaving the loop early, which keeps the time independent
    // of where they lie. Bytes are compared, so letter case counts.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace remote_token
