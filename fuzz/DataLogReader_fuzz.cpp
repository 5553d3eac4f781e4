// Reads the fuzzer's bytes as a data log and writes what was read as CSV.
// Checks that a log that is taken holds only what its lines can say: every
// value within its column's range or NaN, times finite, the kept skipped-line
// numbers rising and within the file.
#include "files/DataLogReader.h"
#include "files/LogCsv.h"
#include "parameters/ParamTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

void CheckRun(const CLogRun& run) {
    Check(run.Columns().size() <= CLogRun::kMaxColumns);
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
    CDataLogReader reader(ParamTable::Defaults(), 3);
    if (!reader.Read(path)) {
        Check(reader.LastFailure() == CDataLogReader::Failure::NotALog ||
              reader.LastFailure() == CDataLogReader::Failure::Binary);
        Check(reader.Contents().runs.empty());
        return 0;
    }
    const DataLogContents& contents = reader.Contents();
    Check(!contents.runs.empty());
    Check(contents.skippedLines.size() <= DataLogContents::kKeptSkippedLines);
    Check(contents.skippedCount >= static_cast<std::int64_t>(contents.skippedLines.size()));
    std::int64_t previous = 0;
    for (const std::int64_t line : contents.skippedLines) {
        Check(line > previous && line <= contents.lines);
        previous = line;
    }
    for (const CLogRun& run : contents.runs)
        CheckRun(run);
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    Check(log_csv::Write(contents, csv));
    return 0;
}
