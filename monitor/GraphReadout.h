#pragma once

#include "model/DataSample.h"

#include <QString>

#include <cstdint>
#include <vector>

class ColorTable;
class GrafTable;

// What the graph view tells about the sample under the pointer: its time and
// the value of every shown graph, each in its graph's colour and its
// parameter's format.
struct GraphReadout {
    struct Row {
        QString name;              // the graph's name
        std::uint32_t colour = 0;  // 0xAARRGGBB
        QString value;             // "--" for a graph of no parameter
        bool current = false;
    };

    std::int64_t sample = 0;  // its index in the history
    std::int32_t time = 0;    // its Time: seconds from the start
    std::vector<Row> rows;    // the shown graphs in graph order

    // `current`: the current graph, -1 for none.
    static GraphReadout Of(const DataSample& sample, std::int64_t index, const GrafTable& graphs,
                           const ColorTable& colours, int current);

    // The tool tip: the time, then a row per graph in its colour, the current
    // graph in bold, on `background` (the graph's own, so that the colours
    // read as they do on the graph); `text` colours the time.
    QString RichText(std::uint32_t background, std::uint32_t text) const;
};

// `seconds` as h:mm:ss, the hours as many as it takes ("-" before a negative time).
QString ElapsedText(std::int64_t seconds);
