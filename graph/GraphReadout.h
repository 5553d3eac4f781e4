#pragma once

#include "model/DataSample.h"

#include <QString>

#include <cstdint>
#include <vector>

class ColorTable;
class GraphTraces;
class GraphTable;

// What the graph view tells about the sample under the pointer: its time and
// the value of every shown graph, each with its graph's colour and in its
// parameter's format.
struct GraphReadout {
    struct Row {
        QString name;              // the graph's name
        std::uint32_t colour = 0;  // 0xAARRGGBB
        QString value;             // "--" for a graph of no parameter
        bool current = false;
    };

    std::int64_t sample = 0;  // its index in the history
    std::int64_t time = 0;    // its time: seconds from the start
    std::vector<Row> rows;    // the shown graphs in graph order

    // `current`: the current graph, -1 for none.
    static GraphReadout Of(GraphTraces& traces, std::int64_t index, const GraphTable& graphs,
                           const ColorTable& colours, int current);

    // "12 с (0:00:12)": the time in seconds and as h:mm:ss.
    QString TimeText() const;
    // The time, then "name: value" a line for each graph.
    QString PlainText() const;
};

// `seconds` as h:mm:ss, the hours as many as it takes ("-" before a negative time).
// Parameter `param` of `sample` in its recommended format; "--" for none.
QString ParamValueText(const DataSample& sample, int param);

QString ElapsedText(std::int64_t seconds);
