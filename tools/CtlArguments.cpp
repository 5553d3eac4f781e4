#include "tools/CtlArguments.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kMinBaud = 2400;
constexpr int kMaxBaud = 115200;
constexpr int kMaxTickMs = 3600 * 1000;
// About 68 years: far beyond any run, small enough for the steady clock.
constexpr double kMaxSeconds = 2.0e9;

struct CommandName {
    const char* name;
    CtlArguments::Command command;
    bool takesFile;
};

const CommandName kCommands[] = {
    {"version", CtlArguments::Command::Version, false},
    {"read-settings", CtlArguments::Command::ReadSettings, true},
    {"write-settings", CtlArguments::Command::WriteSettings, true},
    {"commit", CtlArguments::Command::Commit, false},
    {"clear-stop", CtlArguments::Command::ClearStop, false},
    {"monitor", CtlArguments::Command::Monitor, false},
};

std::optional<long long> WholeNumber(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// Walks the words, splitting "--name=value" into its two halves.
class Words {
public:
    explicit Words(const QStringList& arguments) : words_(arguments.mid(1)) {}

    bool AtEnd() const { return next_ >= words_.size() && !pendingValue_; }
    QString Take() {
        if (pendingValue_) {
            QString value = *pendingValue_;
            pendingValue_.reset();
            return value;
        }
        QString word = words_.at(next_++);
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        if (word.startsWith(QLatin1String("--")) && eq > 2) {
            pendingValue_ = word.mid(eq + 1);
            word.truncate(eq);
        }
        return word;
    }
    // The value of option `name`; false when it is missing.
    bool Value(const QString& name, QString& value, QString& error) {
        if (AtEnd()) {
            error = name + QStringLiteral(" needs a value");
            return false;
        }
        value = Take();
        return true;
    }
    // A value glued to a flag that takes none.
    bool HasGluedValue() const { return pendingValue_.has_value(); }

private:
    QStringList words_;
    qsizetype next_ = 0;
    std::optional<QString> pendingValue_;
};

}  // namespace

CtlArguments::Parsed CtlArguments::Parse(const QStringList& arguments) {
    Parsed parsed;
    CtlArguments& a = parsed.arguments;
    QString& error = parsed.error;
    Words words(arguments);
    std::optional<Command> command;
    bool takesFile = false;
    QStringList positional;
    bool optionsEnded = false;

    while (!words.AtEnd()) {
        const QString word = words.Take();
        const bool isOption =
            !optionsEnded && word.startsWith(QLatin1Char('-')) && word != QLatin1String("-");
        if (!isOption) {
            if (!command) {
                bool known = false;
                for (const CommandName& c : kCommands) {
                    if (word == QLatin1String(c.name)) {
                        command = c.command;
                        takesFile = c.takesFile;
                        known = true;
                    }
                }
                if (!known) {
                    error = QStringLiteral("unknown command ") + word;
                    return parsed;
                }
            } else {
                positional << word;
            }
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        QString value;
        const bool flag = word == QLatin1String("--help") || word == QLatin1String("-h") ||
                          word == QLatin1String("--test-data");
        if (flag && words.HasGluedValue()) {
            error = word + QStringLiteral(" takes no value");
            return parsed;
        }
        const bool monitorOption =
            word == QLatin1String("--count") || word == QLatin1String("--seconds") ||
            word == QLatin1String("--log") || word == QLatin1String("--test-data") ||
            word == QLatin1String("--tick-ms");
        if (monitorOption && command != Command::Monitor) {
            error = word + QStringLiteral(" belongs to the monitor command");
            return parsed;
        }

        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            a = CtlArguments{};
            a.command = Command::Help;
            parsed.ok = true;
            return parsed;
        } else if (word == QLatin1String("--port")) {
            if (!words.Value(word, value, error))
                return parsed;
            if (value.isEmpty()) {
                error = QStringLiteral("--port needs a device name");
                return parsed;
            }
            a.port = value;
        } else if (word == QLatin1String("--baud")) {
            if (!words.Value(word, value, error))
                return parsed;
            const auto baud = WholeNumber(value, kMinBaud, kMaxBaud);
            if (!baud) {
                error = QStringLiteral("--baud must be a whole number from %1 to %2")
                            .arg(kMinBaud)
                            .arg(kMaxBaud);
                return parsed;
            }
            a.baud = static_cast<int>(*baud);
        } else if (word == QLatin1String("--count")) {
            if (!words.Value(word, value, error))
                return parsed;
            a.count = WholeNumber(value, 1, LLONG_MAX);
            if (!a.count) {
                error = QStringLiteral("--count must be a whole number of at least 1");
                return parsed;
            }
        } else if (word == QLatin1String("--seconds")) {
            if (!words.Value(word, value, error))
                return parsed;
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > kMaxSeconds) {
                error = QStringLiteral("--seconds must be a number above 0");
                return parsed;
            }
            a.seconds = seconds;
        } else if (word == QLatin1String("--log")) {
            if (!words.Value(word, value, error))
                return parsed;
            if (value.isEmpty()) {
                error = QStringLiteral("--log needs a file name");
                return parsed;
            }
            a.logFile = value;
        } else if (word == QLatin1String("--test-data")) {
            a.testData = true;
        } else if (word == QLatin1String("--tick-ms")) {
            if (!words.Value(word, value, error))
                return parsed;
            const auto ms = WholeNumber(value, 1, kMaxTickMs);
            if (!ms) {
                error =
                    QStringLiteral("--tick-ms must be a whole number from 1 to %1").arg(kMaxTickMs);
                return parsed;
            }
            a.tickMs = static_cast<int>(*ms);
        } else {
            error = QStringLiteral("unknown option ") + word;
            return parsed;
        }
    }

    if (!command) {
        error = QStringLiteral("no command given");
        return parsed;
    }
    a.command = *command;
    if (takesFile) {
        if (positional.size() != 1) {
            error = QStringLiteral("the command needs one FILE");
            return parsed;
        }
        a.file = positional.front();
    } else if (!positional.isEmpty()) {
        error = QStringLiteral("unexpected argument ") + positional.front();
        return parsed;
    }
    parsed.ok = true;
    return parsed;
}

QString CtlArguments::HelpText() {
    return QStringLiteral(
        "Usage: korvelctl [--port DEVICE] [--baud N] COMMAND ...\n"
        "\n"
        "Talks to the distillation-column controller unit on its serial line.\n"
        "Without --port the device of the program's settings is used; --port and\n"
        "--baud (2400..115200) apply to this run only and are never stored.\n"
        "\n"
        "Commands:\n"
        "  version               show the unit's firmware version\n"
        "  read-settings FILE    read all settings from the unit into a 122-byte\n"
        "                        parameter file\n"
        "  write-settings FILE   send a parameter file to the unit (all blocks and\n"
        "                        the state byte)\n"
        "  commit                make the unit store its current settings in EEPROM\n"
        "  clear-stop            ask the unit to leave its stop state\n"
        "  monitor [OPTIONS]     poll the unit once a period and print a data line\n"
        "                        per sample; failed periods are reported on stderr\n"
        "    --count N           end after N samples\n"
        "    --seconds S         end after S seconds\n"
        "    --log FILE          also write the data log file (with its stop line\n"
        "                        at the end of the run or on Ctrl+C)\n"
        "    --test-data         generate test data instead of polling the unit\n"
        "    --tick-ms MS        length of one timer tick (default 1000)\n"
        "\n"
        "The monitoring period and the retry policy come from the program's\n"
        "settings. Exit status: 0 success, 1 failure of the unit or a file,\n"
        "2 usage error.\n");
}
