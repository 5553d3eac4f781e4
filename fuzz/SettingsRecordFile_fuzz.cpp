// A parameter file of any content: 122 bytes or more load as the first 122
// bytes; a shorter file is refused and leaves the record alone. A loaded
// record saves and loads back unchanged, and replaces the file whole.
#include "files/SettingsRecordFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path = fuzz::ScratchFolder() + QStringLiteral("/set.kpr");
    fuzz::WriteFile(path,
                    QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    BlockSettingsRecord record;
    record.fill(0x5A);
    const BlockSettingsRecord before = record;
    const settings_record_file::Status status = settings_record_file::Load(path, record);
    if (size < kBlockSettingsRecordSize) {
        Check(status == settings_record_file::Status::ReadFailed && record == before);
        return 0;
    }
    Check(status == settings_record_file::Status::Ok);
    Check(std::memcmp(record.data(), data, record.size()) == 0);

    // What the program does with it: settings from the record, saved again.
    const BlockSettingsRecord saved = StoreBlockSettings(LoadBlockSettings(record));
    Check(saved == record);
    Check(settings_record_file::Save(path, saved) == settings_record_file::Status::Ok);
    const QByteArray written = fuzz::ReadFile(path);
    Check(written.size() == static_cast<qsizetype>(kBlockSettingsRecordSize));
    BlockSettingsRecord reloaded{};
    Check(settings_record_file::Load(path, reloaded) == settings_record_file::Status::Ok &&
          reloaded == saved);
    return 0;
}
