#pragma once

#include "model/BlockSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// The form's two mode lists and the one set-point each mode edits.
namespace mode_setpoints {

enum class Regulator { Tank, Valve };

// The list's items, index = mode.
QStringList Items(Regulator regulator);
int ModeCount(Regulator regulator);

// The mode the document holds for `regulator`.
int StoredMode(const BlockSettings& settings, Regulator regulator);
void StoreMode(BlockSettings& settings, Regulator regulator, int mode);

// The name beside the set-point of `mode` ("--" for a mode without one);
// nothing for a mode outside the list, whose label keeps its text.
std::optional<QString> NameLabel(Regulator regulator, int mode);
// The set-point of `mode` as the edit shows it; "--" for a mode without one
// or outside the list.
QString ShownText(const BlockSettings& settings, Regulator regulator, int mode);
// The message that refuses the edit's text as the set-point of `mode`: a PWM
// outside 0..100, a temperature or pressure whose count does not fit.
// Nothing when the text is taken (or the mode has no set-point).
std::optional<QString> Refusal(const BlockSettings& settings, Regulator regulator, int mode,
                               const QString& text);
// Stores the edit's text as the set-point of `mode` (checked by Refusal first); a mode without a
// set-point (or outside the list) changes nothing.
void EnterText(BlockSettings& settings, Regulator regulator, int mode, const QString& text);

}  // namespace mode_setpoints
