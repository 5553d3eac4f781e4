#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Where writing an output file failed, with the device's words.
struct OutputFailure {
    enum class Stage { None, Open, Write };
    Stage stage = Stage::None;
    QString reason;

    explicit operator bool() const { return stage != Stage::None; }
};

// Writes `path` with `write`, every step checked up to the commit. A regular
// file (or a new one) is written through a temporary file beside it, synced
// and only then put in its place, so that a failed write (a full disk
// included) leaves no half file and an older one stays as it was; a symbolic
// link keeps pointing at it. Anything else (a FIFO, a terminal, a device) is
// written directly: putting a file in its place would replace it. `write`
// answers false when it could not write all of its output. The device handed
// to `write` is a PositionalOutput too, which takes positions for a file.
OutputFailure WriteOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write);
