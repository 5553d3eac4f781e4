/*
 * Keeps XDG_RUNTIME_DIR when it names a private folder, else points it at a fresh temporary one
 * for as long as the object lives, which is why main makes it before the QGuiApplication and lets
 * it go after.
 */
#include "tools/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The permission bits must be exactly 0700: 0750 fails, and so does 0500.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

}  // namespace

RuntimeFolder::RuntimeFolder() {
    if (IsPrivateFolder(qgetenv("XDG_RUNTIME_DIR")))
        return;
    QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/korvelctl-runtime-XXXXXX";
    // mkdtemp puts the final name into `pattern` in place. On failure made_ stays empty, and the
    // destructor then removes nothing.
    if (::mkdtemp(pattern.data()) == nullptr)
        return;  // Qt then says what it misses
    made_ = pattern;
    qputenv("XDG_RUNTIME_DIR", made_);
}

RuntimeFolder::~RuntimeFolder() {
    if (!made_.isEmpty())
        QDir(QFile::decodeName(made_)).removeRecursively();
}
