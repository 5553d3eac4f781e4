#include "pagelogic/TankPageLogic.h"

#include "labels/SettingLabels.h"
#include "model/Conversions.h"
#include "pagelogic/FieldExchange.h"

#include <QCoreApplication>

using namespace field_exchange;
using Field = SettingId;

namespace {

const QString kNone = QStringLiteral("--");

// The fields of one read block that the page takes, in the order read.
struct BlockTake {
    std::uint8_t code;
    const char* failed;
};
constexpr BlockTake kReadOrder[] = {
    {4, QT_TRANSLATE_NOOP("TankPageLogic", "Ошибка чтения из блока 4")},
    {0, QT_TRANSLATE_NOOP("TankPageLogic", "Ошибка чтения из блока 0")},
    {1, QT_TRANSLATE_NOOP("TankPageLogic", "Ошибка чтения из блока 1")},
    {3, QT_TRANSLATE_NOOP("TankPageLogic", "Ошибка чтения из блока 3")},
};

// The tank regulator's block: its mode, and the set-point and coefficients of
// each mode, of which the image lays and takes only those of the mode it holds.
const page_exchange::Fields kRegulatorFields{
    Field::TankMode,    Field::TankPwmSet,  Field::TankPressSet, Field::TankPressKp,
    Field::TankPressKi, Field::TankPressKd, Field::TankTempSet,  Field::TankTempKp,
    Field::TankTempKi,  Field::TankTempKd,
};

// What the page lays over the unit's image: the regulator's block and the
// page's bytes of blocks 0, 1 and 3.
const page_exchange::Fields kWriteFields{
    Field::TankMode,       Field::TankPwmSet,    Field::TankPressSet,  Field::TankPressKp,
    Field::TankPressKi,    Field::TankPressKd,   Field::TankTempSet,   Field::TankTempKp,
    Field::TankTempKi,     Field::TankTempKd,    Field::TankOutInvert, Field::TankThermIndex,
    Field::PressAdcOffset, Field::PressAdcScale,
};

// What block `code` gives the page.
page_exchange::Fields TakenFromBlock(std::uint8_t code) {
    switch (code) {
        case 4:
            return kRegulatorFields;
        case 0:
            return {Field::TankOutInvert};
        case 1:
            return {Field::TankThermIndex};
        case 3:
            return {Field::PressAdcOffset, Field::PressAdcScale};
        default:
            return {};
    }
}

// The coefficients' names: those of the pressure regulator in its mode, of
// the temperature regulator otherwise.
std::array<QString, 3> CoefficientLabels(int mode) {
    if (mode == 2)
        return {setting_labels::TextOf(Field::TankPressKp),
                setting_labels::TextOf(Field::TankPressKi),
                setting_labels::TextOf(Field::TankPressKd)};
    return {setting_labels::TextOf(Field::TankTempKp), setting_labels::TextOf(Field::TankTempKi),
            setting_labels::TextOf(Field::TankTempKd)};
}

void StoreArrived(const page_exchange::BlockReads& reads, BlockSettings& settings) {
    BlockLink::ReadImage image{};
    for (const page_exchange::BlockData& block : reads.arrived) {
        page_exchange::PutBlock(image, block);
        TakeFromReadImage(image, settings, TakenFromBlock(block.code));
    }
}

}  // namespace

void TankPageLogic::Show(const BlockSettings& s, int mode, Values& v) {
    v.mode = mode;
    v.outInvert = s.TankOutInvert != 0;
    v.scale = FloatText(s.PressAdcScale);
    v.offset = QString::number(s.PressAdcOffset);
    v.thermNumber = QString::number(ThermNumberShown(s.TankThermIndex));
    switch (mode) {
        case 0:
        case 1:
            v.setpointName =
                mode == 0 ? kNone : QCoreApplication::translate("TankPageLogic", "ШИМ(%)");
            v.setpoint = mode == 0 ? kNone : QString::number(s.TankPwmSet);
            v.kpName = v.kiName = v.kdName = kNone;
            v.kp = v.ki = v.kd = FloatText(0.0f);
            break;
        case 2:
            v.setpointName = QStringLiteral("Дбака");
            v.setpoint = Fixed(AdcShown(s.TankPressSet, s.PressAdcOffset, s.PressAdcScale), 6);
            v.kpName = QCoreApplication::translate("TankPageLogic", "Давл.Кпроп");
            v.kiName = QCoreApplication::translate("TankPageLogic", "Давл.Кинт");
            v.kdName = QCoreApplication::translate("TankPageLogic", "Давл.Кдиф");
            v.kp = FloatText(s.TankPressKp);
            v.ki = FloatText(s.TankPressKi);
            v.kd = FloatText(s.TankPressKd);
            break;
        case 3:
            v.setpointName = QStringLiteral("Тбака");
            v.setpoint = Fixed(TempShown(s.TankTempSet), 6);
            v.kpName = QCoreApplication::translate("TankPageLogic", "Темп.Кпроп");
            v.kiName = QCoreApplication::translate("TankPageLogic", "Темп.Кинт");
            v.kdName = QCoreApplication::translate("TankPageLogic", "Темп.Кдиф");
            v.kp = FloatText(s.TankTempKp);
            v.ki = FloatText(s.TankTempKi);
            v.kd = FloatText(s.TankTempKd);
            break;
        default:
            break;
    }
}

std::optional<field_exchange::Refusal> TankPageLogic::Apply(const Values& v,
                                                            BlockSettings& settings) {
    const auto offset = IntegerIn(v.offset, setting_ranges::kCount16);
    if (!offset.Ok())
        return field_exchange::Refusal{kOffset, offset.message};
    const auto scale = UnitFloat(v.scale, setting_labels::TextOf(Field::PressAdcScale));
    if (!scale.Ok())
        return field_exchange::Refusal{kScale, scale.message};
    const auto therm = UnsignedInRange(v.thermNumber, setting_ranges::kThermNumber.min,
                                       setting_ranges::kThermNumber.max);
    if (!therm.Ok())
        return field_exchange::Refusal{kThermNumber, therm.message};
    Coefficients k;
    if (auto refusal =
            Coefficients::Take(v.kp, v.ki, v.kd, {kKp, kKi, kKd}, CoefficientLabels(v.mode), k))
        return refusal;

    BlockSettings s = settings;
    if (v.mode >= 0)
        s.TankMode = static_cast<std::uint8_t>(v.mode);
    s.TankOutInvert = v.outInvert ? 1 : 0;
    s.PressAdcScale = *scale.value;
    s.PressAdcOffset = static_cast<std::int16_t>(*offset.value);
    s.TankThermIndex = ThermIndexEntered(*therm.value);
    switch (v.mode) {
        case 1: {
            const auto pwm = IntegerIn(v.setpoint, setting_ranges::kPercent);
            if (!pwm.Ok())
                return field_exchange::Refusal{kSetpoint, pwm.message};
            s.TankPwmSet = static_cast<std::uint8_t>(*pwm.value);
            break;
        }
        case 2: {
            const auto count = AdcCount(v.setpoint, s.PressAdcOffset, s.PressAdcScale);
            if (!count.Ok())
                return field_exchange::Refusal{kSetpoint, count.message};
            s.TankPressSet = *count.value;
            s.TankPressKp = k.kp;
            s.TankPressKi = k.ki;
            s.TankPressKd = k.kd;
            break;
        }
        case 3: {
            const auto count = TemperatureCount(v.setpoint);
            if (!count.Ok())
                return field_exchange::Refusal{kSetpoint, count.message};
            s.TankTempSet = *count.value;
            s.TankTempKp = k.kp;
            s.TankTempKi = k.ki;
            s.TankTempKd = k.kd;
            break;
        }
        default:
            break;
    }
    settings = s;
    return {};
}

CommandResult TankPageLogic::Write(BlockLink& link, const BlockSettings& applied) {
    return page_exchange::WriteOverUnit(link, applied, kWriteFields);
}

page_exchange::PageRead TankPageLogic::Read(BlockLink& link) {
    std::vector<page_exchange::BlockRequest> requests;
    for (const BlockTake& take : kReadOrder)
        requests.push_back({take.code, QCoreApplication::translate("TankPageLogic", take.failed)});
    page_exchange::BlockReads reads = page_exchange::ReadBlocks(link, requests);
    page_exchange::PageRead read{reads.result, {}};
    read.store = [reads](BlockSettings& settings) { StoreArrived(reads, settings); };
    return read;
}
