#pragma once

// A private folder under $TMPDIR for targets that go through real files,
// removed when the fuzzer ends. NextFile() hands out a ring of names. The
// settings framework caches a file by name, size and time: a name comes back
// only after many inputs, long after its file's time stamp could repeat. The
// ring keeps that cache, and so the memory of a long run, from growing.
#include "fuzz/FuzzCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>

#include <unistd.h>

namespace fuzz {

inline const QString& ScratchFolder() {
    // Never destroyed: the clean-up at exit still needs it.
    static const QString* const folder = [] {
        QByteArray base = qgetenv("TMPDIR");
        if (base.isEmpty())
            base = "/tmp";
        QByteArray name = base + "/korvel-fuzz-XXXXXX";
        Check(::mkdtemp(name.data()) != nullptr);
        auto* path = new QString(QString::fromLocal8Bit(name));
        std::atexit([] { QDir(ScratchFolder()).removeRecursively(); });
        return path;
    }();
    return *folder;
}

inline QString NextFile(const char* suffix) {
    constexpr unsigned kRing = 256;
    static unsigned count = 0;
    count = (count + 1) % kRing;
    return ScratchFolder() + QStringLiteral("/%1%2").arg(count).arg(QLatin1String(suffix));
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
