#pragma once

#include "ui/settings/SettingsSheet.h"
#include "ui/settings/UnitPageContext.h"

// "Установки контроллера": the six pages that edit the unit's settings
// and exchange them with the unit, "Бак" first.
class UnitSheet : public SettingsSheet {
    Q_OBJECT
public:
    explicit UnitSheet(const UnitPageContext& context, QWidget* parent = nullptr);
};
