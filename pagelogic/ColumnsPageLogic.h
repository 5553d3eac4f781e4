#pragma once

#include "measurementlist/ColumnTable.h"
#include "pagelogic/FieldExchange.h"

#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

// The "Колонки" page without its window: a working copy of the column table
// taken when the sheet opens, the slot being edited, and what the page's
// controls show and hand back.
class ColumnsPageLogic {
public:
    // What the controls of one slot hold.
    struct Fields {
        bool show = false;
        int param = -1;  // the parameter list's selection; -1 for none
        QString name;
        QString width;
        QString format;

        bool operator==(const Fields&) const = default;
    };
    // The fields that can be refused.
    enum Field { kName = 0, kFormat = 1 };

    explicit ColumnsPageLogic(const ColumnTable& table);

    const ColumnTable& Copy() const { return copy_; }
    int CurrentSlot() const { return current_; }

    // The twelve column titles of the working copy, slot 0 first.
    QStringList SlotNames() const;
    // What the controls show for `slot` of the working copy.
    Fields FieldsOf(int slot) const;

    // Checks the texts of `fields` without taking them.
    static std::optional<field_exchange::Refusal> Check(const Fields& fields);
    // Stores `fields` into the working copy's `slot`. A title or format is cut
    // after 30 characters; the width is its leading integer's low 16 bits; no
    // parameter selected keeps the slot's parameter. On a refusal the slot is
    // left as it was.
    std::optional<field_exchange::Refusal> Store(int slot, const Fields& fields);
    // Another slot was chosen: the controls are stored into the current slot,
    // which then becomes `slot`. On a refusal the current slot stays.
    std::optional<field_exchange::Refusal> SelectSlot(int slot, const Fields& fields);
    // "Применить" with `slot` chosen: the controls are stored into it, the whole
    // working copy becomes `table` and `slot` the current slot. The caller
    // then rebuilds the list's columns.
    std::optional<field_exchange::Refusal> Apply(int slot, const Fields& fields,
                                                 ColumnTable& table);
    // "Запомнить": "Применить", then the column table is stored.
    std::optional<field_exchange::Refusal> Remember(int slot, const Fields& fields,
                                                    ColumnTable& table, SettingsStore& store);

    static QString NameLabel();
    static QString FormatLabel();

private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < ColumnTable::kSlotCount; }

    ColumnTable copy_;
    int current_ = 0;
};
