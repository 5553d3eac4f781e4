#pragma once

#include "bench/BenchSample.h"
#include "files/DataLog.h"
#include "model/DataSample.h"
#include "parameters/ParamTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdint>
#include <map>
#include <memory>

// The data logs of the benchmark, written by the program's own log once per
// run into one temporary folder: TMPDIR, else /dev/shm where there is one (a
// synced line costs nothing there), else the system's temporary folder. With
// KORVEL_BENCH_LOGS=DIR each log is kept in DIR as log-N.txt and taken from
// there by the next run, so that other programs can read the same file.
class BenchLogs {
public:
    static BenchLogs& Instance() {
        static BenchLogs logs;
        return logs;
    }
    // The path of a log of `lines` data lines with the default table; empty on failure.
    QString LogOf(std::int64_t lines) {
        auto it = paths_.find(lines);
        if (it != paths_.end())
            return it->second;
        const QString name = QStringLiteral("log-%1.txt").arg(lines);
        const QString kept = keep_.isEmpty() ? QString() : QDir(keep_).filePath(name);
        if (!kept.isEmpty() && QFile::exists(kept))
            return paths_[lines] = kept;
        const QString path = dir_->filePath(name);
        if (!dir_->isValid() || !Write(path, lines))
            return QString();
        if (!kept.isEmpty() && QDir().mkpath(keep_) && QFile::copy(path, kept)) {
            QFile::remove(path);
            return paths_[lines] = kept;
        }
        return paths_[lines] = path;
    }

private:
    BenchLogs() : keep_(qEnvironmentVariable("KORVEL_BENCH_LOGS")) {
        const bool shm =
            qEnvironmentVariableIsEmpty("TMPDIR") && QDir(QStringLiteral("/dev/shm")).exists();
        dir_ =
            shm ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_log_read-XXXXXX"))
                : std::make_unique<QTemporaryDir>();
    }
    static bool Write(const QString& path, std::int64_t lines) {
        ParamTable table;
        DataLog log;
        if (!log.Open(path, table))
            return false;
        for (std::int64_t i = 0; i < lines; ++i) {
            DataSample sample = BenchSample(static_cast<int>(i));
            sample.TankTemp = static_cast<std::int16_t>(1200 + i % 97);
            sample.TankPress = 12.5f + static_cast<float>(i % 13) * 0.25f;
            if (!log.WriteLogLine(sample))
                return false;
        }
        return log.WriteStopLine();
    }

    QString keep_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::map<std::int64_t, QString> paths_;
};

// Where the benchmarks that write a file write it: KORVEL_BENCH_DIR, else the
// system's temporary folder; a folder on disk, as users write, not /dev/shm.
inline QString BenchOutputFolder() {
    const QString chosen = qEnvironmentVariable("KORVEL_BENCH_DIR");
    return chosen.isEmpty() ? QDir::tempPath() : chosen;
}

inline std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
