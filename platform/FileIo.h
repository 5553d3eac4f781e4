#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class QIODevice;

// The one way the program reaches its files: opening, reading, writing,
// syncing, replacing a file whole, and the operator's words for what failed.
// Every function retries what a signal interrupted; the ones that answer an
// int answer 0 on success and the errno otherwise.
namespace file_io {

// The words the operator reads for `error`, in the locale's language.
QString ErrorText(int error);

// A file that must be a regular one: a FIFO or a device in its place would
// block the program or never end. It is opened with O_NONBLOCK, so that even
// one put there after a check cannot block the opening, kept only when it is
// a regular file, and then made blocking again.
struct RegularFile {
    int fd = -1;        // -1 when refused; the caller closes it otherwise
    int openError = 0;  // errno of a failed open(2); 0 when it opened but was refused
    struct stat st {};  // the file's status, when fd >= 0
};
// `flags` and `mode` as for open(2); O_NONBLOCK, O_NOCTTY and O_CLOEXEC are added.
RegularFile OpenRegular(const QString& path, int flags, mode_t mode = 0);

// Closes `fd` when it is open; false when the close failed.
bool Close(int fd);

// Writes every byte at the file's offset, a short write followed by another
// for the rest; a write that takes nothing is EIO.
int WriteAll(int fd, const char* data, std::size_t size);
int WriteAll(int fd, const QByteArray& bytes);
// Reads up to `size` bytes from the file's offset, or at `offset` when that
// is not negative, stopping early only at the end of the file: the count
// read, or -1 with errno.
std::int64_t ReadUpTo(int fd, char* data, std::size_t size, std::int64_t offset = -1);
// The data (fdatasync), or the data and the file's status too (fsync).
int SyncData(int fd);
int Sync(int fd);

// Whether `path` is a regular file this process may open for reading.
bool CanRead(const QString& path);

// Where a file could not be read or written, in the operator's words.
struct Failure {
    enum class Stage { None, Open, Read, Write };
    Stage stage = Stage::None;
    QString reason;
    int error = 0;  // the errno behind `reason`, when there is one

    explicit operator bool() const { return stage != Stage::None; }
};

// Up to `limit` bytes of the regular file `path` into `bytes`. A file that
// is there but no regular file is refused at the Open stage with errno 0.
Failure ReadRegular(const QString& path, std::int64_t limit, QByteArray& bytes);

// What `write` writes into; it answers false when it could not write all of
// its output. The device is a PositionalOutput too, which takes positions
// for a regular file.
using Writer = std::function<bool(QIODevice&)>;

// The mode a replaced file gets: the old file's (a new one gets what the
// umask leaves of 0666), or readable and writable by its owner only.
enum class Access { Kept, OwnerOnly };

// Replaces the regular file `path` (or makes a new one) with what `write`
// writes: into a temporary file beside it, synced, renamed over it and the
// folder synced, so that a failure (a full disk included) leaves no half file
// and an older one as it was. A symbolic link is followed and stays. A target
// that is there but no regular file, or that cannot be written, is refused at
// the Open stage and never opened.
Failure ReplaceWhole(const QString& path, const Writer& write, Access access = Access::Kept);
Failure ReplaceWhole(const QString& path, const QByteArray& bytes, Access access = Access::Kept);

// An output the operator named: a FIFO or a character device (a terminal) is
// written straight through, as a redirection would; anything else is
// replaced whole.
Failure WriteOutput(const QString& path, const Writer& write);

// The reason for a file that is there but is no regular file.
QString NotRegularText();

}  // namespace file_io
