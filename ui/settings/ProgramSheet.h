#pragma once

#include "ui/settings/ProgramSheetContext.h"
#include "ui/settings/SettingsSheet.h"

// "Установки программы": the pages that edit what the program keeps in its
// own settings, "Общие параметры" first, "Отметки" last.
class ProgramSheet : public SettingsSheet {
    Q_OBJECT
public:
    explicit ProgramSheet(const ProgramSheetContext& context, QWidget* parent = nullptr);
};
