/*
 * Turns the simulator's arguments into a SimCommandLine and builds its help text. Both jobs take
 * their options from the same Options struct, so the parser and the help cannot drift apart. Parse
 * first lets CommandLine check the syntax, then answers help and version, then takes the values
 * that shape the unit, and last settles the choice between pseudo-terminal and device; the first
 * failure ends it with an error text. No device, link or file is opened here.
 */
#include "sim/SimCommandLine.h"

#include "platform/CommandLine.h"
#include "platform/CommandLineHelp.h"
#include "sim/SimControl.h"

#include <QCommandLineOption>
#include <QRegularExpression>

namespace {

const QString kProgram = QStringLiteral("korvel-unit-sim");
// These are the lowest and highest rates of the table in SerialDevice.cpp, but a rate in between
// need not be in that table: 12345 passes the check too.
constexpr int kMinBaud = 50;
constexpr int kMaxBaud = 4000000;

QCommandLineOption Flag(const char* name, const char* description) {
    return QCommandLineOption(QLatin1String(name), QLatin1String(description));
}
QCommandLineOption Valued(const char* name, const char* value, const char* description) {
    return QCommandLineOption(QLatin1String(name), QLatin1String(description),
                              QLatin1String(value));
}

// The values in brackets in these descriptions are help text only. No default is handed to
// QCommandLineOption, so a changed default has to be changed in the text as well.
struct Options {
    QCommandLineOption pty = Flag(
        "pty", "serve a new pseudo-terminal; its device path is the first line of standard output");
    QCommandLineOption link = Valued("link", "PATH",
                                     "keep a symbolic link to the pty at PATH, also across "
                                     "hang-ups (an existing file that is not a link is left alone "
                                     "and refused)");
    QCommandLineOption device =
        Valued("device", "DEV", "serve a real serial port instead (null-modem cable)");
    QCommandLineOption baud =
        Valued("baud", "N", "line rate for --device and --emulate-baud (9600)");
    QCommandLineOption parity =
        Valued("parity", "even|odd|none", "parity of the line for --device (even)");
    QCommandLineOption stopBits =
        Valued("stop-bits", "1|2", "stop bits of the line for --device (2)");
    QCommandLineOption emulateBaud =
        Flag("emulate-baud", "send reply bytes at the line's pace, 12 bits a byte");
    QCommandLineOption eeprom =
        Valued("eeprom", "FILE",
               "the unit's EEPROM: loaded at start, written by the program's EEPROM "
               "command");
    QCommandLineOption firmware =
        Valued("firmware", "MAJOR.MINOR", "firmware version the unit reports (1.2)");
    QCommandLineOption seed =
        Valued("seed", "N", "seed of the plant noise and of fault decisions (1)");
    QCommandLineOption control =
        Valued("control", "FIFO", "also read control commands from FIFO (made if absent)");
    QCommandLineOption quiet = Flag("quiet", "no messages on standard error");

    // An option added as a member has to be listed here too; otherwise the parser does not know it
    // and the help leaves it out.
    QList<QCommandLineOption> All() const {
        return {pty,         link,   device,   baud, parity,  stopBits,
                emulateBaud, eeprom, firmware, seed, control, quiet};
    }
};

bool ParseFirmware(const QString& text, SimOptions& options) {
    // Three digits at most for each part keep toInt from overflowing, so its result needs no check
    // of its own.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    // The pattern lets through numbers up to 999, so 1.256 matches and is refused here. Nothing is
    // assigned until both parts have passed, which leaves the version in `options` whole on
    // failure.
    if (major > 255 || minor > 255)
        return false;
    options.fwMajor = major;
    options.fwMinor = minor;
    return true;
}

// The values of the options that shape the unit; an error text when one is bad.
QString TakeUnitOptions(const CommandLine& line, const Options& o, SimOptions& options) {
    // An option that was not given leaves the value already in `options` alone. On an error the
    // earlier options may have been stored already; that does no harm, as Parse then drops the
    // whole result.
    if (line.IsSet(o.firmware) && !ParseFirmware(line.Value(o.firmware), options))
        return QStringLiteral("--firmware wants MAJOR.MINOR, each 0..255");
    if (line.IsSet(o.seed)) {
        bool ok = false;
        // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8.
        const uint seed = line.Value(o.seed).toUInt(&ok, 0);
        if (!ok)
            return QStringLiteral("--seed wants a whole number 0..4294967295");
        options.seed = seed;
    }
    if (line.IsSet(o.baud)) {
        bool ok = false;
        const int baud = line.Value(o.baud).toInt(&ok);
        if (!ok || baud < kMinBaud || baud > kMaxBaud)
            return QStringLiteral("--baud wants %1..%2").arg(kMinBaud).arg(kMaxBaud);
        options.baud = baud;
    }
    if (line.IsSet(o.parity)) {
        // Case is ignored, so EVEN and even both give 'E'.
        const QString p = line.Value(o.parity).toLower();
        if (p == QLatin1String("even"))
            options.parity = 'E';
        else if (p == QLatin1String("odd"))
            options.parity = 'O';
        else if (p == QLatin1String("none"))
            options.parity = 'N';
        else
            return QStringLiteral("--parity wants even, odd or none");
    }
    if (line.IsSet(o.stopBits)) {
        // Compared as text, not as a number: 02 is refused.
        const QString bits = line.Value(o.stopBits);
        if (bits == QLatin1String("1"))
            options.stopBits = 1;
        else if (bits == QLatin1String("2"))
            options.stopBits = 2;
        else
            return QStringLiteral("--stop-bits wants 1 or 2");
    }
    options.eepromFile = line.Value(o.eeprom);
    options.emulateBaud = line.IsSet(o.emulateBaud);
    options.quiet = line.IsSet(o.quiet);
    return {};
}

}  // namespace

std::optional<SimCommandLine> SimCommandLine::Parse(const QStringList& args, QString* error) {
    // Each failed check ends through this one step. The caller may pass a null `error` when it
    // does not want the text.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const Options o;
    CommandLine line;
    line.AddOptions(o.All());
    // The program name is put in front as the first entry, so `args` is expected without it.
    if (!line.Parse(QStringList{kProgram} + args))
        return fail(line.Error());

    SimCommandLine result;
    // Answered before the checks below, so --help works without --pty or --device and even beside
    // a --baud out of range. The unit options then keep their defaults.
    if (line.HelpAsked()) {
        result.help = true;
        return result;
    }
    if (line.VersionAsked()) {
        result.version = true;
        return result;
    }
    if (!line.Positional().isEmpty())
        return fail(QStringLiteral("unexpected argument ") + line.Positional().front());
    if (const QString bad = TakeUnitOptions(line, o, result.options); !bad.isEmpty())
        return fail(bad);
    result.pty = line.IsSet(o.pty);
    result.link = line.Value(o.link);
    result.device = line.Value(o.device);
    result.controlFifo = line.Value(o.control);
    // The two sides are equal when both or neither were given: --pty with a device compares true
    // with true, and no --pty without a device compares false with false. Just one of them makes
    // the sides differ and passes.
    if (result.pty == !result.device.isEmpty())
        return fail(QStringLiteral("give either --pty or --device DEV"));
    // Of the options that suit only one kind of line, --link alone is refused with the other;
    // --parity or --stop-bits beside --pty is accepted without an error.
    if (!result.link.isEmpty() && !result.pty)
        return fail(QStringLiteral("--link goes with --pty"));
    return result;
}

QString SimCommandLine::Usage() {
    // Built the same way as in Parse, so names and descriptions match what is accepted. The help
    // and version options are added separately below because All does not hold them.
    const Options o;
    return CommandLineHelp(kProgram, {QStringLiteral("--pty [--link PATH] [options]"),
                                      QStringLiteral("--device DEV [options]")})
        .Text(QStringLiteral(
            "A simulated controller unit for Korvel. It answers the program's requests on\n"
            "a serial line and runs a small plant model (tank, column, dephlegmator) in\n"
            "real time. It serves until SIGINT or SIGTERM."))
        .Options(QStringLiteral("Options"),
                 QList{CommandLine::HelpOption(), CommandLine::VersionOption()} + o.All())
        .Text(QStringLiteral(
            "Control commands come one a line on standard input (and the FIFO); each\n"
            "gets one answer line on standard output."))
        .Section(QStringLiteral("Control commands"), SimControl::Help())
        .Text(QStringLiteral(
            "The unit stays silent on a request whose bytes do not sum to 0xFF and on a\n"
            "read of an unknown block; it refuses (first acknowledgement byte, then 0x00)\n"
            "a write block of an unknown code or wrong length, a PWM channel other than 2,\n"
            "and an EEPROM command whose file cannot be written. A silent request and a\n"
            "hang-up are not carried out; with the other faults the request is carried\n"
            "out and only its reply is spoiled."))
        .ToString();
}

QString SimCommandLine::Program() {
    return kProgram;
}
