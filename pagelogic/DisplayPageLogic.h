#pragma once

#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"

#include <QString>
#include <QStringList>

#include <array>

// The unit's display page ("Дисплей") without its window. It sends its
// settings with the display command alone.
class DisplayPageLogic {
public:
    enum FieldId { kBacklight, kContrast };

    static constexpr std::size_t kWindowCount = 8;
    static constexpr std::size_t kParamCount = 4;
    // "1." … "8." with the window names, and the four lists' labels.
    static const std::array<const char*, kWindowCount> kWindowTexts;
    static const std::array<const char*, kParamCount> kParamLabels;
    // The 13 parameters each list offers; the stored value is the index.
    static QStringList ParamItems();

    struct Values {
        std::array<bool, kWindowCount> windows{};
        std::array<int, kParamCount> params{};
        QString backlight, contrast;
    };

    static void Show(const BlockSettings& settings, Values& values);
    static std::optional<field_exchange::Refusal> Apply(const Values& values,
                                                        BlockSettings& settings);

    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    static page_exchange::PageRead Read(BlockLink& link);
};
