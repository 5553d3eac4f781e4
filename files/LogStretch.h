#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// What a reader found out about one field of data lines that follow one
// another: enough to take the lines as samples without reading them again.
struct LogFieldShape {
    // The least and the most of the values, each as a float.
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    // Value i is exactly first + i * step.
    bool stepped = true;
    double first = 0.0;
    double step = 0.0;
    // Every value follows log_line_rules::TimeFits.
    bool fits = true;
    // No value is less than the one before.
    bool rising = true;
    // Where the values are kept as read (LogStretch::exact), when they are
    // neither stepped nor out of the rules; npos: not kept.
    std::size_t exactAt = static_cast<std::size_t>(-1);
};

// Data lines that follow one another, each of `fields` numbers, column by
// column.
struct LogStretch {
    std::int64_t count = 0;
    int fields = 0;
    const float* values = nullptr;          // field after field, `count` values each
    const LogFieldShape* shapes = nullptr;  // one a field
    const double* exact = nullptr;          // see LogFieldShape::exactAt

    const float* Field(int field) const {
        return values + static_cast<std::size_t>(field) * static_cast<std::size_t>(count);
    }
    // Whether the values of `field` can be had as read (Exact()).
    bool HasExact(int field) const {
        const LogFieldShape& shape = shapes[field];
        return shape.stepped || shape.exactAt != static_cast<std::size_t>(-1);
    }
    double Exact(int field, std::int64_t i) const {
        const LogFieldShape& shape = shapes[field];
        return shape.stepped ? shape.first + static_cast<double>(i) * shape.step
                             : exact[shape.exactAt + static_cast<std::size_t>(i)];
    }
};

// The times of rows as a run took them.
struct LogStretchTimes {
    std::vector<double> seconds;  // as LogRun::Time() gives them
    std::vector<double> values;   // its "Время" column, as LogRun::Value() gives it
};
