/*
 * Parses one text line into a command and applies it to the unit's plant, memory, faults or line,
 * answering "ok", a value text or an "error: " line. Execute splits the line into words and tries
 * the command names in turn, leaving fault commands to Fault and the status line to State.
 * Arguments are checked before anything is changed, so a refused command leaves the unit as it
 * was. The object owns none of the parts it reaches: they are references and must outlive it.
 */
#include "sim/SimControl.h"

#include "sim/SimBlockLayout.h"
#include "sim/SimFaults.h"
#include "sim/SimMemory.h"
#include "sim/SimUnitLogic.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {
// One hour, the upper limit for the hangup time and for the MS of a fault.
constexpr int kMaxDelayMs = 3600 * 1000;

QString Error(const QString& text) {
    return QStringLiteral("error: ") + text;
}
QString Ok() {
    return QStringLiteral("ok");
}

// Base 0 takes the base from the prefix: "16" and "0x10" both give 16, while "010" is octal and
// gives 8. Text with anything left over, such as "5ms", gives none.
std::optional<int> ToInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 0);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The C locale keeps the decimal point a dot on every machine. Infinity and NaN are refused, so
// the range checks and the plant get finite numbers.
std::optional<double> ToDouble(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Pads to two digits, so 5 is shown as 0x05.
QString Hex(unsigned value) {
    return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
}
QString Number(double value) {
    return QString::number(value, 'f', 2);
}
}  // namespace

// The default times in this text repeat kDefaultGapMs and kDefaultHangupMs of SimFaults and have
// to be changed together with them.
QString SimControl::Help() {
    return QStringLiteral(
        "state                   one line: state byte, flags, inputs, plant values,\n"
        "                        outputs, requests served\n"
        "set NAME VALUE          set a plant value at once: tank, deph, col, res\n"
        "                        (degC), pressure, resadc (as the host shows them),\n"
        "                        ambient (degC)\n"
        "freeze on|off           hold the plant values still (no dynamics, no noise)\n"
        "input N 0|1             logic input N (1..4) inactive or active\n"
        "statebits VALUE MASK    set the state-byte bits under MASK as the state\n"
        "                        command does\n"
        "fault KIND N [MS]       the next N requests get fault KIND\n"
        "fault KIND rate P [MS]  each request gets fault KIND with probability P, 0..1\n"
        "fault KIND off          no more fault KIND\n"
        "fault off               no faults at all\n"
        "fault                   list the faults in effect\n"
        "                        KIND: silent, garbage, checksum, length, gap, cut or\n"
        "                        hangup; MS: the gap (default 700) or the hang-up\n"
        "                        time (default 1000)\n"
        "quirk store-different BLOCK OFFSET VALUE\n"
        "                        keep VALUE for byte OFFSET of write block BLOCK\n"
        "                        whatever is written there\n"
        "quirk off               no quirks\n"
        "hangup MS               close the line now and bring it back after MS ms\n"
        "help                    this list\n");
}

QString SimControl::Execute(const QString& line) {
    // Runs of blanks count as one separator, so the word counts tested below do not depend on
    // spacing.
    const QStringList words =
        line.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Error(QStringLiteral("empty command"));
    const QString command = words[0].toLower();

    // Trimming drops the last line end, so the answer does not finish with a newline of its own.
    if (command == QLatin1String("help"))
        return Help().trimmed();
    if (command == QLatin1String("state"))
        return State();
    if (command == QLatin1String("fault"))
        return Fault(words);

    if (command == QLatin1String("set")) {
        if (words.size() != 3)
            return Error(QStringLiteral("usage: set NAME VALUE"));
        // The name is looked up before the number is parsed, so with both wrong the answer is
        // about the name.
        const auto quantity = SimPlant::QuantityFromName(words[1]);
        if (!quantity)
            return Error(QStringLiteral("unknown value ") + words[1]);
        const auto value = ToDouble(words[2]);
        if (!value)
            return Error(QStringLiteral("not a number: ") + words[2]);
        unit_.logic.Plant().Set(*quantity, *value);
        return Ok();
    }
    if (command == QLatin1String("freeze")) {
        if (words.size() != 2)
            return Error(QStringLiteral("usage: freeze on|off"));
        const QString arg = words[1].toLower();
        if (arg != QLatin1String("on") && arg != QLatin1String("off")) {
            return Error(QStringLiteral("usage: freeze on|off"));
        }
        unit_.logic.Plant().SetFrozen(arg == QLatin1String("on"));
        return Ok();
    }
    if (command == QLatin1String("input")) {
        // The words are read only when there are exactly three; otherwise both values stay empty
        // and the check below gives the usage, with no index past the end.
        const auto number = words.size() == 3 ? ToInt(words[1]) : std::nullopt;
        const auto level = words.size() == 3 ? ToInt(words[2]) : std::nullopt;
        if (!number || !level || *number < 1 || *number > 4 || (*level != 0 && *level != 1)) {
            return Error(QStringLiteral("usage: input N 0|1, N 1..4"));
        }
        // Inputs count from 1 in the command and from 0 in the logic: input 4 is index 3.
        unit_.logic.SetInput(*number - 1, *level == 1);
        return Ok();
    }
    if (command == QLatin1String("statebits")) {
        const auto value = words.size() == 3 ? ToInt(words[1]) : std::nullopt;
        const auto mask = words.size() == 3 ? ToInt(words[2]) : std::nullopt;
        // The range is checked before the casts, as 256 would otherwise be cut to 0 and accepted.
        if (!value || !mask || *value < 0 || *value > 255 || *mask < 0 || *mask > 255) {
            return Error(QStringLiteral("usage: statebits VALUE MASK, each 0..255"));
        }
        unit_.memory.ApplyState(static_cast<std::uint8_t>(*value),
                                static_cast<std::uint8_t>(*mask));
        return Ok();
    }
    if (command == QLatin1String("quirk")) {
        if (words.size() == 2 && words[1].toLower() == QLatin1String("off")) {
            unit_.memory.ClearQuirks();
            return Ok();
        }
        const bool shape =
            words.size() == 5 && words[1].toLower() == QLatin1String("store-different");
        const auto block = shape ? ToInt(words[2]) : std::nullopt;
        const auto offset = shape ? ToInt(words[3]) : std::nullopt;
        const auto value = shape ? ToInt(words[4]) : std::nullopt;
        // StoreDifferent comes last in the chain on purpose: it both sets the quirk and reports
        // whether the place exists, so it must run only once the numbers fit their casts. A block
        // such as 200 passes the tests here and is left to it to refuse.
        if (!block || !offset || !value || *block < 0 || *block > 255 || *offset < 0 ||
            *value < 0 || *value > 255 ||
            !unit_.memory.StoreDifferent(static_cast<std::uint8_t>(*block),
                                         static_cast<std::size_t>(*offset),
                                         static_cast<std::uint8_t>(*value))) {
            return Error(QStringLiteral(
                "usage: quirk store-different BLOCK OFFSET VALUE (a byte of write blocks 0..7) | "
                "quirk off"));
        }
        return Ok();
    }
    if (command == QLatin1String("hangup")) {
        const auto ms = words.size() == 2 ? ToInt(words[1]) : std::nullopt;
        if (!ms || *ms < 0 || *ms > kMaxDelayMs) {
            return Error(QStringLiteral("usage: hangup MS, 0..%1").arg(kMaxDelayMs));
        }
        // The line is not closed here but through the callback, which must be set: calling an
        // empty std::function throws.
        unit_.requestHangup(*ms);
        return Ok();
    }
    return Error(QStringLiteral("unknown command ") + words[0] + QStringLiteral(" (try help)"));
}

// Tells the forms apart by word count and keywords, from the shortest to the longest. The two
// "off" forms come before the numeric ones, where "off" would be taken for a bad kind or count.
QString SimControl::Fault(const QStringList& words) {
    SimFaults& faults = unit_.faults;
    if (words.size() == 1)
        return faults.Describe();
    if (words.size() == 2 && words[1].toLower() == QLatin1String("off")) {
        faults.ClearAll();
        return Ok();
    }
    const auto kind = SimFaults::KindFromName(words[1]);
    if (!kind)
        return Error(QStringLiteral("unknown fault ") + words[1]);
    if (words.size() == 3 && words[2].toLower() == QLatin1String("off")) {
        faults.Clear(*kind);
        return Ok();
    }
    const bool rate = words.size() >= 4 && words[2].toLower() == QLatin1String("rate");
    // Serves as the index of MS and as the word count without it. "fault gap 3 900" has MS at
    // index 3 of 4 words; "fault gap rate 0.5 900" has it at index 4 of 5.
    const qsizetype msAt = rate ? 4 : 3;
    // Allows just one word beyond the required ones, so "fault gap" and "fault gap 3 900 1" both
    // get the usage.
    if (words.size() < msAt || words.size() > msAt + 1) {
        return Error(QStringLiteral("usage: fault KIND N [MS] | fault KIND rate P [MS]"));
    }
    // A left-out MS is passed on as 0, the same as a typed 0.
    int ms = 0;
    if (words.size() == msAt + 1) {
        const auto value = ToInt(words[msAt]);
        if (!value || *value < 0 || *value > kMaxDelayMs) {
            return Error(QStringLiteral("MS must be 0..%1").arg(kMaxDelayMs));
        }
        ms = *value;
    }
    // Each branch checks its number before touching the rule, so a bad rate or count keeps the
    // fault already in effect.
    if (rate) {
        const auto p = ToDouble(words[3]);
        if (!p || *p < 0.0 || *p > 1.0)
            return Error(QStringLiteral("rate must be 0..1"));
        faults.SetRate(*kind, *p, ms);
    } else {
        const auto count = ToInt(words[2]);
        if (!count || *count < 0)
            return Error(QStringLiteral("N must be a whole number >= 0"));
        faults.SetCount(*kind, *count, ms);
    }
    return Ok();
}

// Builds the line from three sources: the state and ADC blocks of the memory, the plant, and the
// request count. Each entry is one name=value word, so a script can split the line at spaces.
QString SimControl::State() const {
    using L = SimBlockLayout;
    using Q = SimPlant::Quantity;
    SimMemory& memory = unit_.memory;
    const std::span<const std::uint8_t> state = memory.ReadBlock(L::kStateBlock);
    // The live ADC limits and alarms lie in the same block, so one read serves both.
    const std::span<const std::uint8_t> adc = memory.ReadBlock(L::kLiveAdcLimits.block);
    const SimPlant& plant = unit_.logic.Plant();
    QStringList parts;
    parts << QStringLiteral("state=") + Hex(state[L::kStateByte])
          << QStringLiteral("limits=") + Hex(state[L::kStateLimits])
          << QStringLiteral("alarms=") + Hex(state[L::kStateAlarms])
          << QStringLiteral("adclimits=") + Hex(adc[L::kLiveAdcLimits.offset])
          << QStringLiteral("adcalarms=") + Hex(adc[L::kLiveAdcAlarms.offset])
          << QStringLiteral("inputs=") + Hex(state[L::kStateInputs]);
    // The order of this list is the order of the values in the line.
    for (Q q : {Q::Tank, Q::Deph, Q::Col, Q::Res, Q::Pressure, Q::ResAdc, Q::Ambient}) {
        parts << QLatin1String(SimPlant::Name(q)) + QLatin1Char('=') + Number(plant.Get(q));
    }
    // Outputs are decimal, unlike the hexadecimal flags. The request count is a plain number
    // copied in with the Unit, so it does not advance during the life of this object.
    parts << QStringLiteral("outputs=%1,%2,%3,%4")
                 .arg(state[L::kStateTankPwm])
                 .arg(state[L::kStateValvePwm])
                 .arg(state[L::kStateResPwm])
                 .arg(state[L::kStateResPwm3])
          << QStringLiteral("frozen=%1").arg(plant.Frozen() ? 1 : 0)
          << QStringLiteral("requests=%1").arg(unit_.requests);
    return parts.join(QLatin1Char(' '));
}
