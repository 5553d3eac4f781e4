#pragma once

#include "ui/settings/ControllerPageContext.h"
#include "ui/settings/SettingsSheet.h"

// "Установки контроллера": the six pages that edit the controller settings
// and exchange them with the unit, "Бак" first.
class ControllerSheet : public SettingsSheet {
    Q_OBJECT
public:
    explicit ControllerSheet(const ControllerPageContext& context, QWidget* parent = nullptr);
};
