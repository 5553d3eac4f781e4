#pragma once

#include "model/DataSample.h"

#include <QString>

#include <cstdint>
#include <vector>

class ColorTable;
class GraphTraces;
class GraphTable;
class RateTraces;
class ReferenceTraces;

// What the graph view tells about the sample under the pointer: its time and
// the value of every shown graph, each with its graph's colour and in its
// parameter's format.
struct GraphReadout {
    struct Row {
        QString name;              // the graph's name
        std::uint32_t colour = 0;  // 0xAARRGGBB
        QString value;             // "--" for a graph of no parameter
        bool current = false;
        QString reference;   // the reference run's value there; empty without one
        QString difference;  // the value less the reference's; empty without both
        QString rate;        // its rate of change; empty when not shown
    };

    std::int64_t sample = 0;  // its index in the history
    std::int64_t time = 0;    // its time: seconds from the start
    std::vector<Row> rows;    // the shown graphs in graph order

    // `current`: the current graph, -1 for none.
    static GraphReadout Of(GraphTraces& traces, std::int64_t index, const GraphTable& graphs,
                           const ColorTable& colours, int current);
    // The same with the reference run's value and the difference, and the
    // rate of change of the temperatures, where they are given.
    static GraphReadout Of(GraphTraces& traces, std::int64_t index, const GraphTable& graphs,
                           const ColorTable& colours, int current, ReferenceTraces* reference,
                           RateTraces* rates);

    // The value, then the reference's, the difference and the rate where known.
    static QString ShownValue(const Row& row);

    // "12 с (0:00:12)": the time in seconds and as h:mm:ss.
    QString TimeText() const;
    // The time, then "name: value" a line for each graph.
    QString PlainText() const;
};

// `seconds` as h:mm:ss, the hours as many as it takes ("-" before a negative time).
// Parameter `param` of `sample` in its recommended format; "--" for none.
QString ParamValueText(const DataSample& sample, int param);

QString ElapsedText(std::int64_t seconds);
