/*
 * Moves the limit inversions, the two stop permissions and the link-loss timeout between the
 * page's values, the settings and the unit. Show and Apply translate between settings and values.
 * Write sends the block fields first and the state byte second, while Read fetches three blocks
 * and hands back a function that stores them later. InvertFlags is shared with another page, so
 * Apply, Write and the stored read each replace only its low four bits.
 */
#include "pagelogic/LimitsPageLogic.h"

#include "link/BlockCodes.h"
#include "pagelogic/FieldExchange.h"

#include <QCoreApplication>

using Field = SettingId;

namespace {

// Must stay the OR of the two masks below: it limits which state bits are read, applied and
// written.
constexpr std::uint8_t kStopBits = 0x30;
constexpr std::uint8_t kStopOnAlarm = 0x10;
constexpr std::uint8_t kStopOnLinkLoss = 0x20;
// Bits 0..3 of InvertFlags are the four temperature limits; 4..7 belong to
// the logic inputs page.
constexpr std::uint8_t kLimitInversions = 0x0F;
constexpr std::uint8_t kAdcInversions = 0x03;
constexpr std::size_t kStateByte = 0;

// StopEnable is not listed because its bits travel in the state byte, which Write sends
// separately.
const page_exchange::Fields kWriteFields{Field::LinkLossTimeout, Field::InvertFlags,
                                         Field::AdcInvertFlags};

bool Bit(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

// Takes the bits under the mask from `bits` and the rest from `byte`: WithBits(0xA5, 0x0F, 0x03)
// gives 0xA3.
std::uint8_t WithBits(std::uint8_t byte, std::uint8_t mask, std::uint8_t bits) {
    return static_cast<std::uint8_t>((byte & ~mask) | (bits & mask));
}

// Keeps the unit's own logic-input inversions in what the page lays over.
void KeepUnitInputInversions(const BlockLink::ReadImage& unit, BlockSettings& applied) {
    BlockSettings reported;
    const page_exchange::Fields invert{Field::InvertFlags};
    TakeFromReadImage(unit, reported, invert);
    // The unit's byte is the base and the page's four bits go over it: 0x90 reported and 0x35
    // applied give 0x95.
    applied.InvertFlags = WithBits(reported.InvertFlags, kLimitInversions, applied.InvertFlags);
}

// Changes only the settings whose block is among the arrived ones, so after a partial read the
// others keep their values.
void StoreArrived(const page_exchange::BlockReads& reads, BlockSettings& settings) {
    BlockLink::ReadImage image{};
    for (const page_exchange::BlockData& block : reads.arrived) {
        if (block.code == block_code::kState) {
            // The state byte is taken straight from its block, without the read image, and cut
            // down to the two stop permissions.
            settings.StopEnable = block.bytes.at(kStateByte) & kStopBits;
            continue;
        }
        page_exchange::PutBlock(image, block);
        // InvertFlags is decoded into a scratch object first. Decoding it straight into the
        // settings would also replace bits 4..7, which this page must leave alone.
        BlockSettings reported;
        if (block.code == block_code::kParams0) {
            const page_exchange::Fields invert{Field::InvertFlags};
            TakeFromReadImage(image, reported, invert);
            settings.InvertFlags =
                WithBits(settings.InvertFlags, kLimitInversions, reported.InvertFlags);
        } else if (block.code == block_code::kAdcLimits) {
            const page_exchange::Fields adc{Field::AdcInvertFlags};
            TakeFromReadImage(image, settings, adc);
        }
    }
}

}  // namespace

// The order is the index order of Values::inversions: entries 0..3 are bits 0..3 of InvertFlags,
// entries 4 and 5 are bits 0 and 1 of AdcInvertFlags. Moving a text would label the wrong bit.
const std::array<const char*, LimitsPageLogic::kInversionCount> LimitsPageLogic::kInversionTexts{
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения Тбак"),
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения Тдеф"),
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения Ткол"),
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения Трез"),
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения Дбак"),
    QT_TRANSLATE_NOOP("LimitsPageLogic", "Инверсия превышения АЦП3"),
};

void LimitsPageLogic::Show(const BlockSettings& s, Values& v) {
    for (int bit = 0; bit < 4; ++bit)
        v.inversions[bit] = Bit(s.InvertFlags, bit);
    v.inversions[4] = Bit(s.AdcInvertFlags, 0);
    v.inversions[5] = Bit(s.AdcInvertFlags, 1);
    v.stopOnAlarm = s.StopEnable & kStopOnAlarm;
    v.stopOnLinkLoss = s.StopEnable & kStopOnLinkLoss;
    v.linkLossTimeout = QString::number(s.LinkLossTimeout);
}

std::optional<field_exchange::Refusal> LimitsPageLogic::Apply(const Values& v,
                                                              BlockSettings& settings) {
    // The timeout is the only field that can be refused, and it is tested before the first
    // assignment, so a refusal leaves the settings untouched.
    const auto timeout =
        field_exchange::IntegerIn(v.linkLossTimeout, setting_ranges::kLinkLossTimeout);
    if (!timeout.Ok())
        return field_exchange::Refusal{kLinkLossTimeout, timeout.message};
    BlockSettings& s = settings;
    const std::uint8_t stop =
        (v.stopOnAlarm ? kStopOnAlarm : 0) | (v.stopOnLinkLoss ? kStopOnLinkLoss : 0);
    s.StopEnable = stop;
    // The working state byte gets the same two permissions as StopEnable, and its other bits stay.
    s.UnitState = WithBits(s.UnitState, kStopBits, stop);
    s.LinkLossTimeout = static_cast<std::uint8_t>(*timeout.value);
    std::uint8_t adc = 0;
    adc |= v.inversions[4] ? 1 : 0;
    adc |= v.inversions[5] ? 2 : 0;
    s.AdcInvertFlags = WithBits(s.AdcInvertFlags, kAdcInversions, adc);
    std::uint8_t limits = 0;
    for (int bit = 0; bit < 4; ++bit)
        limits |= v.inversions[bit] ? (1 << bit) : 0;
    // Boxes 0 and 2 alone give 0x05, so an InvertFlags of 0xF0 becomes 0xF5.
    s.InvertFlags = WithBits(s.InvertFlags, kLimitInversions, limits);
    return {};
}

CommandResult LimitsPageLogic::Write(BlockLink& link, const BlockSettings& applied) {
    CommandResult result = page_exchange::WriteOverUnit(
        link, applied, kWriteFields,
        QCoreApplication::translate("LimitsPageLogic", "Ошибка записи в блок 1"),
        KeepUnitInputInversions);
    // Only a result that counts as nothing sent ends the write here. After any other, a failed one
    // included, the state byte is still tried and its error is added to the result.
    if (page_exchange::NothingSent(result))
        return result;
    // StateSent returns a value for whatever settings it gets, so it can be dereferenced without a
    // test.
    const write_check::StateWrite state = *StateSent(applied);
    if (!link.WriteState(state.value, state.mask))
        result.Fail(QCoreApplication::translate("LimitsPageLogic", "Ошибка записи в блок 2"));
    return result;
}

std::optional<write_check::StateWrite> LimitsPageLogic::StateSent(const BlockSettings& applied) {
    return write_check::StateWrite{static_cast<std::uint8_t>(applied.StopEnable & kStopBits),
                                   kStopBits};
}

page_exchange::PageRead LimitsPageLogic::Read(BlockLink& link) {
    const page_exchange::BlockRequest requests[] = {
        {block_code::kState,
         QCoreApplication::translate("LimitsPageLogic", "Ошибка чтения из блока 1")},
        {block_code::kParams0,
         QCoreApplication::translate("LimitsPageLogic", "Ошибка чтения из блока 2")},
        {block_code::kAdcLimits,
         QCoreApplication::translate("LimitsPageLogic", "Ошибка чтения из блока 3")},
    };
    page_exchange::BlockReads reads = page_exchange::ReadBlocks(link, requests);
    page_exchange::PageRead read{reads.result, {}};
    // The blocks are captured by value because `reads` is gone once Read returns, while the
    // function may be called later.
    read.store = [reads](BlockSettings& settings) { StoreArrived(reads, settings); };
    return read;
}
