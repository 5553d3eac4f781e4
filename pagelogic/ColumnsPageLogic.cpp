/*
 * Holds the edits of the column page in a private copy of the column table until they are applied.
 * Control contents come in as Fields; Check runs the texts through field_exchange::RecordText,
 * Store writes them into the copy, and FieldsOf turns a slot back into control contents.
 * SelectSlot, Apply and Remember go through Store first, so a refusal stops them before the slot,
 * the caller's table or the settings change.
 */
#include "pagelogic/ColumnsPageLogic.h"

#include "parameters/ParamTable.h"

#include <QCoreApplication>

namespace {
// Going through unsigned makes the wrap well defined: -1 becomes 65535 and 65537 becomes 1.
std::uint16_t LowWord(int value) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(value) & 0xFFFFu);
}
}  // namespace

ColumnsPageLogic::ColumnsPageLogic(const ColumnTable& table) : copy_(table) {}

QString ColumnsPageLogic::NameLabel() {
    return QCoreApplication::translate("ColumnsPageLogic", "Новое название кол.");
}

QString ColumnsPageLogic::FormatLabel() {
    return QCoreApplication::translate("ColumnsPageLogic", "Формат вывода");
}

QStringList ColumnsPageLogic::SlotNames() const {
    QStringList names;
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot)
        names << copy_.ShownName(slot);
    return names;
}

ColumnsPageLogic::Fields ColumnsPageLogic::FieldsOf(int slot) const {
    if (!ValidSlot(slot))
        return {};
    const ColStr& col = copy_[slot];
    Fields fields;
    fields.show = col.Show != 0;
    // A stored number past the parameter list shows as no selection; Store skips -1, so that byte
    // survives a round trip through the controls.
    fields.param = col.Param < ParamTable::kCount ? col.Param : -1;
    fields.name = col.Name;
    fields.width = QString::number(col.Width);
    fields.format = col.Format;
    return fields;
}

std::optional<field_exchange::Refusal> ColumnsPageLogic::Check(const Fields& fields) {
    if (auto name = field_exchange::RecordText(fields.name, NameLabel()); !name.Ok())
        return field_exchange::Refusal{kName, name.message};
    if (auto format = field_exchange::RecordText(fields.format, FormatLabel()); !format.Ok())
        return field_exchange::Refusal{kFormat, format.message};
    return std::nullopt;
}

std::optional<field_exchange::Refusal> ColumnsPageLogic::Store(int slot, const Fields& fields) {
    // Checking both texts before the first write keeps the slot from being half updated and
    // guarantees that the two values dereferenced below exist.
    if (auto refusal = Check(fields))
        return refusal;
    if (!ValidSlot(slot))
        return std::nullopt;
    ColStr& col = copy_[slot];
    col.Show = fields.show ? 1 : 0;
    if (fields.param >= 0 && fields.param < ParamTable::kCount)
        col.Param = static_cast<std::uint8_t>(fields.param);
    col.Name = *field_exchange::RecordText(fields.name, NameLabel()).value;
    col.Width = LowWord(field_exchange::LeadingInteger(fields.width));
    col.Format = *field_exchange::RecordText(fields.format, FormatLabel()).value;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> ColumnsPageLogic::SelectSlot(int slot,
                                                                    const Fields& fields) {
    // The controls still describe the old slot here, so they are saved under current_ before it
    // moves.
    if (auto refusal = Store(current_, fields))
        return refusal;
    if (ValidSlot(slot))
        current_ = slot;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> ColumnsPageLogic::Apply(int slot, const Fields& fields,
                                                               ColumnTable& table) {
    if (auto refusal = Store(slot, fields))
        return refusal;
    // The whole copy goes over, so edits stored earlier for other slots arrive together with this
    // one.
    table = copy_;
    if (ValidSlot(slot))
        current_ = slot;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> ColumnsPageLogic::Remember(int slot, const Fields& fields,
                                                                  ColumnTable& table,
                                                                  SettingsStore& store) {
    if (auto refusal = Apply(slot, fields, table))
        return refusal;
    SaveColumns(store, table);
    return std::nullopt;
}
