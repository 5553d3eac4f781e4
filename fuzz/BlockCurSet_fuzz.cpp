// The stored settings record "BlockCurSet": any bytes come back from the
// settings file exactly as written; loading refuses anything but 122 bytes and
// then leaves the document's settings alone; a loaded record is the
// document's settings and is stored back byte for byte.
#include "engine/SettingsCommands.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "link/BlockLink.h"
#include "model/BlockSettings.h"
#include "model/Document.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstring>

using fuzz::Check;

namespace {

// A unit that never answers: loading also writes the record to the unit.
class DeadLine : public ByteLine {
public:
    bool Write(std::size_t, const std::uint8_t*) override { return false; }
    bool Read(std::size_t, std::uint8_t*) override { return false; }
};

namespace ks = keys::settings;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = fuzz::NextFile(".conf");
    {
        SettingsStore store(path);
        Check(store.WriteBinary(ks::kSection, ks::kBlockCurSet, bytes));
    }
    SettingsStore store(path);
    Check(store.ReadBinary(ks::kSection, ks::kBlockCurSet) == bytes);

    DeadLine line;
    BlockLink link(line);
    Document doc(store);
    BlockSettings before;
    before.TankTempSet = 777;
    doc.Unit().Settings = before;
    SettingsCommands commands(doc.Unit(), link, store);
    const CommandResult result = commands.LoadFromRegistry();
    Check(!result.ok);
    if (size != kBlockSettingsRecordSize) {
        Check(result.messages.size() == 1 && doc.Unit().Settings == before);
    } else {
        BlockSettingsRecord record{};
        std::memcpy(record.data(), data, size);
        // Compared as records: a float of the record may be a NaN.
        Check(StoreBlockSettings(doc.Unit().Settings) == record);
        commands.SaveToRegistry();
        Check(store.ReadBinary(ks::kSection, ks::kBlockCurSet) == bytes);
    }
    QFile::remove(path);
    return 0;
}
