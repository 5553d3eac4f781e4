#pragma once

#include "ui/settings/ControllerPageContext.h"
#include "ui/settings/PPSheet.h"

// "Установки контроллера": the six pages that edit the controller settings
// and exchange them with the unit, "Бак" first.
class CControllerSheet : public CPPSheet {
    Q_OBJECT
public:
    explicit CControllerSheet(const ControllerPageContext& context, QWidget* parent = nullptr);
};
