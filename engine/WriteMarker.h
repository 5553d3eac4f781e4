#pragma once

#include "model/SettingsRecord.h"

#include <QString>

#include <optional>

// The mark of a write of the unit's settings under way: a small file,
// readable by its owner only, in the folder of the settings file, one per
// device. It holds the record being written and how many of its blocks got
// through; a write that ends, and so tells how it went, removes it. A program
// killed half way leaves it, and the next start on that device tells which
// blocks may still hold their old values and can write the record again.
class WriteMarker {
public:
    // What an earlier write left.
    struct Left {
        BlockSettingsRecord record{};
        int blocks = 0;   // the blocks of that write
        int written = 0;  // of them, the ones that got through
        QString source;   // the parameter file written from; empty when none
    };

    // The mark for `device` beside the settings file `settingsFile`.
    WriteMarker(const QString& settingsFile, const QString& device);

    // The parameter file the next write comes from, named in the mark.
    void SetSource(const QString& source) { source_ = source; }
    // The write of `record` begins; false when the mark could not be made
    // (the write goes on without it).
    bool Begin(const BlockSettingsRecord& record, int blocks);
    // `written` of the blocks got through.
    void Progress(int written);
    // The write ended (its failures are told by it): the mark goes.
    void Done();

    // What an interrupted earlier write left on this device; none when nothing.
    std::optional<Left> Interrupted() const;
    // The operator's words for `left`: which blocks may hold old values.
    static QString InterruptedText(const Left& left);

    QString Path() const { return path_; }

private:
    bool Store() const;

    QString path_;
    QString source_;
    Left current_;
};
