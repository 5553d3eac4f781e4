#pragma once

#include "pagelogic/FieldExchange.h"

#include <QString>

#include <array>
#include <optional>

// A regulator's three coefficients as a page takes them: checked in the order
// Kp, Ki, Kd, each a number the unit's float holds.
struct Coefficients {
    float kp = 0.0f;
    float ki = 0.0f;
    float kd = 0.0f;

    // `fields` are the page's ids of the Kp, Ki and Kd fields, `labels` their
    // names in a message.
    static std::optional<field_exchange::Refusal> Take(const QString& kp, const QString& ki,
                                                       const QString& kd,
                                                       const std::array<int, 3>& fields,
                                                       const std::array<QString, 3>& labels,
                                                       Coefficients& taken) {
        const std::array<const QString*, 3> texts{&kp, &ki, &kd};
        const std::array<float*, 3> values{&taken.kp, &taken.ki, &taken.kd};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto number = field_exchange::UnitFloat(*texts[i], labels[i]);
            if (!number.Ok())
                return field_exchange::Refusal{fields[i], number.message};
            *values[i] = *number.value;
        }
        return {};
    }
};
