#pragma once

#include "pagelogic/FieldExchange.h"

#include <QString>

#include <array>

// The outcome of taking a page's fields: either all passed, or the message
// for the first field that did not and which field it was (the page puts the
// focus there). Nothing is stored when a field fails.
struct PageCheck {
    bool ok = true;
    QString message;
    int field = -1;

    static PageCheck Refuse(int field, const QString& message) { return {false, message, field}; }
};

// A regulator's three coefficients as a page takes them: checked in the order
// Kp, Ki, Kd, each a number.
struct Coefficients {
    double kp = 0.0;
    double ki = 0.0;
    double kd = 0.0;

    // `fields` are the page's ids of the Kp, Ki and Kd fields.
    static PageCheck Take(const QString& kp, const QString& ki, const QString& kd,
                          const std::array<int, 3>& fields, Coefficients& taken) {
        const std::array<const QString*, 3> texts{&kp, &ki, &kd};
        const std::array<double*, 3> values{&taken.kp, &taken.ki, &taken.kd};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto number = field_exchange::Number(*texts[i]);
            if (!number.Ok())
                return PageCheck::Refuse(fields[i], number.message);
            *values[i] = *number.value;
        }
        return {};
    }
};
