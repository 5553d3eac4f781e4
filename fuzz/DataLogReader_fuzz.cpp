// Reads the fuzzer's bytes as a data log, block after block on one thread and
// in small blocks on several, and writes it as CSV by the streaming export.
// Checks that a log that is taken holds only what its lines can say (every
// value within its column's range or NaN, times finite, the kept skipped-line
// numbers rising and within the file), that both readings give the same
// contents or the same refusal with the same words, and that the export is
// byte for byte what the simple reference writer makes of the contents.
#include "files/DataLogReader.h"
#include "files/DroppedSamples.h"
#include "files/LogCsvWriter.h"
#include "files/LogNumber.h"
#include "parameters/ParamTable.h"
#include "tests/support/ReferenceLogCsv.h"
#include "tests/support/SameLogContents.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

void CheckRun(const LogRun& run) {
    Check(run.Columns().size() <= LogRun::kMaxColumns);
    Check(run.Samples() == 0 || !run.Segments().empty());
    for (std::int64_t s = 0; s < run.Samples(); ++s) {
        Check(std::isfinite(run.Time(s)));
        for (std::size_t c = 0; c < run.Columns().size(); ++c) {
            const double value = run.Value(static_cast<int>(c), s);
            const LogColumn& column = run.Columns()[c];
            Check(std::isnan(value) || (value >= column.min && value <= column.max));
        }
    }
}

// Blocks of a few bytes, so that their ends fall anywhere in the lines.
DataLogReader::Plan SmallBlocks(std::size_t size) {
    DataLogReader::Plan plan;
    plan.blockSize = size;
    plan.parallelFrom = 0;
    plan.threads = 3;
    return plan;
}

DataLogReader::Plan InTurn() {
    DataLogReader::Plan plan;
    plan.parallelFrom = std::numeric_limits<std::int64_t>::max();
    return plan;
}

// The short way of reading a number gives what from_chars gives, bit for bit.
void CheckNumbers(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\t\n"), text.size());
        std::string_view field = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        double mine = 0.0;
        const bool taken = ParseLogNumber(field, mine);
        while (!field.empty() && field.front() == ' ')
            field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        double theirs = 0.0;
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), theirs,
                                               std::chars_format::fixed);
        const bool whole = !field.empty() && ec == std::errc() &&
                           ptr == field.data() + field.size() && std::isfinite(theirs);
        Check(taken == whole);
        Check(!taken || std::memcmp(&mine, &theirs, sizeof mine) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("log.txt"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
              static_cast<qint64>(size));
    }
    CheckNumbers(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t blockSize = size == 0 ? 1 : 1 + data[size - 1] % 61;
    DataLogReader reader(ParamTable::Defaults(), 3);
    reader.SetPlan(InTurn());
    DataLogReader parallel(ParamTable::Defaults(), 3);
    parallel.SetPlan(SmallBlocks(blockSize));
    const bool read = reader.Read(path);
    Check(parallel.Read(path) == read);
    Check(parallel.LastFailure() == reader.LastFailure());
    Check(parallel.LastError() == reader.LastError());
    if (!read) {
        Check(reader.LastFailure() == DataLogReader::Failure::NotALog ||
              reader.LastFailure() == DataLogReader::Failure::Binary);
        Check(reader.Contents().runs.empty());
        return 0;
    }
    const DataLogContents& contents = reader.Contents();
    Check(same_log::Difference(contents, parallel.Contents()).empty());
    Check(!contents.runs.empty());
    Check(contents.skippedLines.size() <= DataLogContents::kKeptSkippedLines);
    Check(contents.skippedCount >= static_cast<std::int64_t>(contents.skippedLines.size()));
    std::int64_t previous = 0;
    for (const std::int64_t line : contents.skippedLines) {
        Check(line > previous && line <= contents.lines);
        previous = line;
    }
    for (const LogRun& run : contents.runs)
        CheckRun(run);

    DataLogReader first(ParamTable::Defaults(), 3);
    first.SetPlan(SmallBlocks(blockSize));
    DroppedSamples dropped;
    first.SetSampleSink(&dropped);
    Check(first.Read(path));
    Check(first.Contents().skippedLines == contents.skippedLines);
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    DataLogReader again(ParamTable::Defaults(), 3);
    again.SetPlan(SmallBlocks(blockSize));
    QString error;
    const LogCsvWriter::Plan rows{2, 1 + blockSize % 5};
    Check(LogCsvWriter::Export(again, first.Contents(), csv, error, rows) ==
          LogCsvWriter::Result::Written);
    Check(csv.data() == reference_csv::Csv(contents));
    return 0;
}
