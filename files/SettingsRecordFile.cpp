/*
 * Moves a settings record between memory and a file as raw bytes and turns the outcome into a
 * Status. Save hands the whole record to one replacing write; Load fills a local copy first and
 * hands it over only when complete.
 */
#include "files/SettingsRecordFile.h"

#include "model/SettingsRecord.h"
#include "platform/FileIo.h"

#include <QByteArray>

#include <fcntl.h>

namespace settings_record_file {

Status Save(const QString& path, const BlockSettingsRecord& record) {
    const QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                           static_cast<qsizetype>(record.size()));
    const file_io::Failure failure = file_io::ReplaceWhole(path, bytes);
    if (!failure)
        return Status::Ok;
    // Only a failure at the Open stage counts as OpenFailed; one at a later stage is WriteFailed.
    return failure.stage == file_io::Failure::Stage::Open ? Status::OpenFailed
                                                          : Status::WriteFailed;
}

Status Load(const QString& path, BlockSettingsRecord& record) {
    // A regular file only: a FIFO would hang the window, a device would never end.
    const file_io::RegularFile file = file_io::OpenRegular(path, O_RDONLY);
    if (file.fd < 0)
        return Status::OpenFailed;

    BlockSettingsRecord buffer{};
    const std::int64_t got =
        file_io::ReadUpTo(file.fd, reinterpret_cast<char*>(buffer.data()), buffer.size());
    file_io::Close(file.fd);
    // A longer file passes too, since no more than the record's size is asked for.
    if (got != static_cast<std::int64_t>(buffer.size()))
        return Status::ReadFailed;
    record = buffer;
    return Status::Ok;
}

}  // namespace settings_record_file
