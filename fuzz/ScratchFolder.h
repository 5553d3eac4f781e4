#pragma once

// A private folder under $TMPDIR for targets that go through real files,
// removed when the fuzzer ends. Each call to NextFile() names a new file: the
// settings framework caches files by name, size and time, which inputs
// written within one millisecond would outwit.
#include "fuzz/FuzzCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

#include <unistd.h>

namespace fuzz {

inline const QString& ScratchFolder() {
    static const QString folder = [] {
        QByteArray base = qgetenv("TMPDIR");
        if (base.isEmpty())
            base = "/tmp";
        QByteArray name = base + "/korvel-fuzz-XXXXXX";
        Check(::mkdtemp(name.data()) != nullptr);
        std::atexit([] { QDir(ScratchFolder()).removeRecursively(); });
        return QString::fromLocal8Bit(name);
    }();
    return folder;
}

inline QString NextFile(const char* suffix) {
    static unsigned long long count = 0;
    return ScratchFolder() + QStringLiteral("/%1%2").arg(++count).arg(QLatin1String(suffix));
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(file.write(bytes) == bytes.size());
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace fuzz
