#include "sim/SimCommandLine.h"

#include "sim/SimControl.h"

#include <QRegularExpression>

namespace {
constexpr int kMinBaud = 50;
constexpr int kMaxBaud = 4000000;

bool ParseFirmware(const QString& text, SimOptions& options) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    if (major > 255 || minor > 255)
        return false;
    options.fwMajor = major;
    options.fwMinor = minor;
    return true;
}
}  // namespace

std::optional<SimCommandLine> SimCommandLine::Parse(const QStringList& args, QString* error) {
    SimCommandLine line;
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('='));
            name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        auto take = [&]() -> std::optional<QString> {
            if (hasValue)
                return value;
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        auto flag = [&]() { return !hasValue; };

        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            if (!flag())
                return fail(name + QStringLiteral(" takes no value"));
            line.help = true;
        } else if (name == QLatin1String("--pty")) {
            if (!flag())
                return fail(name + QStringLiteral(" takes no value"));
            line.pty = true;
        } else if (name == QLatin1String("--emulate-baud")) {
            if (!flag())
                return fail(name + QStringLiteral(" takes no value"));
            line.options.emulateBaud = true;
        } else if (name == QLatin1String("--quiet")) {
            if (!flag())
                return fail(name + QStringLiteral(" takes no value"));
            line.options.quiet = true;
        } else {
            static const QStringList kValued{
                QStringLiteral("--link"),     QStringLiteral("--device"),
                QStringLiteral("--eeprom"),   QStringLiteral("--control"),
                QStringLiteral("--firmware"), QStringLiteral("--seed"),
                QStringLiteral("--baud"),     QStringLiteral("--parity"),
                QStringLiteral("--stop-bits")};
            if (!kValued.contains(name))
                return fail(QStringLiteral("unknown argument ") + name);
            const std::optional<QString> v = take();
            if (!v)
                return fail(name + QStringLiteral(" needs a value"));
            if (name == QLatin1String("--link")) {
                line.link = *v;
            } else if (name == QLatin1String("--device")) {
                line.device = *v;
            } else if (name == QLatin1String("--eeprom")) {
                line.options.eepromFile = *v;
            } else if (name == QLatin1String("--control")) {
                line.controlFifo = *v;
            } else if (name == QLatin1String("--firmware")) {
                if (!ParseFirmware(*v, line.options)) {
                    return fail(QStringLiteral("--firmware wants MAJOR.MINOR, each 0..255"));
                }
            } else if (name == QLatin1String("--seed")) {
                bool ok = false;
                const uint seed = v->toUInt(&ok, 0);
                if (!ok)
                    return fail(QStringLiteral("--seed wants a whole number 0..4294967295"));
                line.options.seed = seed;
            } else if (name == QLatin1String("--baud")) {
                bool ok = false;
                const int baud = v->toInt(&ok);
                if (!ok || baud < kMinBaud || baud > kMaxBaud) {
                    return fail(QStringLiteral("--baud wants %1..%2").arg(kMinBaud).arg(kMaxBaud));
                }
                line.options.baud = baud;
            } else if (name == QLatin1String("--parity")) {
                const QString p = v->toLower();
                if (p == QLatin1String("even"))
                    line.options.parity = 'E';
                else if (p == QLatin1String("odd"))
                    line.options.parity = 'O';
                else if (p == QLatin1String("none"))
                    line.options.parity = 'N';
                else
                    return fail(QStringLiteral("--parity wants even, odd or none"));
            } else if (name == QLatin1String("--stop-bits")) {
                if (*v == QLatin1String("1"))
                    line.options.stopBits = 1;
                else if (*v == QLatin1String("2"))
                    line.options.stopBits = 2;
                else
                    return fail(QStringLiteral("--stop-bits wants 1 or 2"));
            }
        }
    }
    if (line.help)
        return line;
    if (line.pty == !line.device.isEmpty())
        return fail(QStringLiteral("give either --pty or --device DEV"));
    if (!line.link.isEmpty() && !line.pty)
        return fail(QStringLiteral("--link goes with --pty"));
    return line;
}

QString SimCommandLine::Usage() {
    QString text = QStringLiteral(
        "Usage: korvel-unit-sim --pty [--link PATH] [options]\n"
        "       korvel-unit-sim --device DEV [options]\n"
        "\n"
        "A simulated controller unit for Korvel. It answers the program's requests on\n"
        "a serial line and runs a small plant model (tank, column, dephlegmator) in\n"
        "real time.\n"
        "\n"
        "  --pty                 serve a new pseudo-terminal; its device path is the\n"
        "                        first line of standard output\n"
        "  --link PATH           keep a symbolic link to the pty at PATH, also across\n"
        "                        hang-ups (an existing file that is not a link is left\n"
        "                        alone and refused)\n"
        "  --device DEV          serve a real serial port instead (null-modem cable)\n"
        "  --baud N              line rate for --device and --emulate-baud (9600)\n"
        "  --parity even|odd|none, --stop-bits 1|2\n"
        "                        line settings for --device (even, 2)\n"
        "  --emulate-baud        send reply bytes at the line's pace, 12 bits a byte\n"
        "  --eeprom FILE         the unit's EEPROM: loaded at start, written by the\n"
        "                        program's EEPROM command\n"
        "  --firmware MAJOR.MINOR  firmware version the unit reports (1.2)\n"
        "  --seed N              seed of the plant noise and of fault decisions (1)\n"
        "  --control FIFO        also read control commands from FIFO (made if absent)\n"
        "  --quiet               no messages on standard error\n"
        "  --help                this text\n"
        "\n"
        "The unit serves until SIGINT or SIGTERM. Control commands come one a line on\n"
        "standard input (and the FIFO); each gets one answer line on standard output:\n"
        "\n");
    text += SimControl::Help();
    text += QStringLiteral(
        "\n"
        "The unit stays silent on a request whose bytes do not sum to 0xFF and on a\n"
        "read of an unknown block; it refuses (first acknowledgement byte, then 0x00)\n"
        "a write block of an unknown code or wrong length, a PWM channel other than 2,\n"
        "and an EEPROM command whose file cannot be written. A silent request and a\n"
        "hang-up are not carried out; with the other faults the request is carried\n"
        "out and only its reply is spoiled.\n");
    return text;
}
