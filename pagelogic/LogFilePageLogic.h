#pragma once

#include "parameters/ParamTable.h"

#include <QString>

#include <vector>

class SettingsStore;

// The "ЛогФайл" page without its window: which of the sixteen parameters go
// into the data log. It works on the frame's parameter table itself, and
// touches only the `Log` flags, so that what other pages change in the table
// stands.
class LogFilePageLogic {
public:
    struct Item {
        QString name;
        bool checked = false;

        bool operator==(const Item&) const = default;
    };

    // The list's items: every parameter in table order, checked when logged.
    static std::vector<Item> Items(const ParamTable& table);
    // "Применить": `Log` of parameter i becomes the check of item i. Items
    // past the sixteenth are ignored; parameters without an item keep theirs.
    static void Apply(const std::vector<bool>& checks, ParamTable& table);
    // "Запомнить": "Применить", then "Params" is stored.
    static void Remember(const std::vector<bool>& checks, ParamTable& table, SettingsStore& store);
};
