#include "tools/CtlArguments.h"

#include "graph/GraphTable.h"
#include "platform/CommandLine.h"
#include "platform/CommandLineHelp.h"
#include "remote/RemoteHost.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QHostAddress>

#include <climits>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("korvelctl");
constexpr int kMinBaud = 2400;
constexpr int kMaxBaud = 115200;
constexpr int kMaxTickMs = 3600 * 1000;
// About 68 years: far beyond any run, small enough for the steady clock.
constexpr double kMaxSeconds = 2.0e9;
constexpr int kMinSide = 16;
constexpr int kMaxSide = 10000;

struct CommandName {
    const char* name;
    CtlArguments::Command command;
    bool takesFile;
    const char* term;
    const char* description;
};

const CommandName kCommands[] = {
    {"version", CtlArguments::Command::Version, false, "version",
     "show the unit's firmware version"},
    {"read-settings", CtlArguments::Command::ReadSettings, true, "read-settings FILE",
     "read all settings from the unit into a 122-byte parameter file"},
    {"write-settings", CtlArguments::Command::WriteSettings, true, "write-settings FILE",
     "send a parameter file to the unit (all blocks and the state byte)"},
    {"commit", CtlArguments::Command::Commit, false, "commit",
     "make the unit store its current settings in EEPROM"},
    {"clear-stop", CtlArguments::Command::ClearStop, false, "clear-stop",
     "ask the unit to leave its stop state"},
    {"monitor", CtlArguments::Command::Monitor, false, "monitor [OPTIONS]",
     "poll the unit once a period and print a data line per sample; failed periods are "
     "reported on stderr"},
    {"serve", CtlArguments::Command::Serve, false, "serve --http ADDR:PORT [OPTIONS]",
     "monitor and log as monitor does, and serve the live page, the JSON API, the stream of "
     "samples and the metrics until SIGTERM or SIGINT"},
    {"export", CtlArguments::Command::Export, true, "export LOG --csv OUT",
     "write a data log as UTF-8 CSV (OUT - for standard output); needs no unit; skipped "
     "lines are reported on stderr"},
    {"plot", CtlArguments::Command::Plot, true, "plot LOG --png OUT [OPTIONS]",
     "draw the last run of a data log as the graph view shows it, into a PNG picture; needs "
     "no unit; skipped lines are reported on stderr"},
    {"report", CtlArguments::Command::Report, true,
     "report LOG|FOLDER --pdf|--html|--csv OUT [OPTIONS]",
     "write the report of a run of a data log (its graph, marks, parameters, heat-up, "
     "restarts, gaps and comments) as a printable PDF or HTML; or, for a folder, the table of "
     "the runs of all its data logs, with the marks of its comments file; needs no unit"},
};

const CommandName* FindCommand(const QString& word) {
    for (const CommandName& c : kCommands) {
        if (word == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

struct Options {
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("serial device for this run instead of the one in "
                                           "the settings"),
                            QStringLiteral("DEVICE")};
    QCommandLineOption baud{
        QStringLiteral("baud"),
        QStringLiteral("line speed for this run, %1..%2").arg(kMinBaud).arg(kMaxBaud),
        QStringLiteral("N")};

    QCommandLineOption count{QStringLiteral("count"), QStringLiteral("end after N samples"),
                             QStringLiteral("N")};
    QCommandLineOption seconds{QStringLiteral("seconds"), QStringLiteral("end after S seconds"),
                               QStringLiteral("S")};
    QCommandLineOption log{QStringLiteral("log"),
                           QStringLiteral("also write the data log file (with its stop line at "
                                          "the end of the run or on Ctrl+C)"),
                           QStringLiteral("FILE")};
    QCommandLineOption append{
        QStringLiteral("append"),
        QStringLiteral("add to a data log FILE that exists, after its last line "
                       "(through a symbolic link only with --force)")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("replace a log FILE that exists; with --append, "
                                            "follow FILE's symbolic link")};
    QCommandLineOption testData{QStringLiteral("test-data"),
                                QStringLiteral("generate test data instead of polling the unit")};
    QCommandLineOption wait{QStringLiteral("wait"),
                            QStringLiteral("while another program holds the line, keep trying "
                                           "(until --seconds) instead of ending at once")};
    QCommandLineOption tickMs{QStringLiteral("tick-ms"),
                              QStringLiteral("length of one timer tick (default 1000)"),
                              QStringLiteral("MS")};

    QCommandLineOption http{QStringLiteral("http"),
                            QStringLiteral("serve the remote view on ADDR:PORT (127.0.0.1 "
                                           "unless given; port 0 takes a free one)"),
                            QStringLiteral("ADDR:PORT")};
    QCommandLineOption tokenFile{QStringLiteral("token-file"),
                                 QStringLiteral("the access token, in a file only its owner can "
                                                "read; needed for any address but loopback"),
                                 QStringLiteral("FILE")};
    QCommandLineOption allowHost{QStringLiteral("allow-host"),
                                 QStringLiteral("a name the server also answers to in a "
                                                "request's Host, e.g. still.local or "
                                                "proxy.lan:443; may be given again"),
                                 QStringLiteral("NAME")};
    QCommandLineOption tlsCert{QStringLiteral("tls-cert"),
                               QStringLiteral("PEM certificate: serve HTTPS only"),
                               QStringLiteral("FILE")};
    QCommandLineOption tlsKey{QStringLiteral("tls-key"),
                              QStringLiteral("PEM private key of the certificate"),
                              QStringLiteral("FILE")};
    MqttOptions mqtt;

    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("the CSV file to write; - for standard output"),
                           QStringLiteral("OUT")};

    QCommandLineOption png{QStringLiteral("png"), QStringLiteral("the PNG picture to write"),
                           QStringLiteral("OUT")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("first second to draw, after the run's start"),
                            QStringLiteral("S")};
    QCommandLineOption to{QStringLiteral("to"),
                          QStringLiteral("last second to draw, after the run's start"),
                          QStringLiteral("S")};
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("picture size in pixels (default 1200x600)"),
                            QStringLiteral("WxH")};
    QCommandLineOption graphs{QStringLiteral("graphs"),
                              QStringLiteral("only these graphs, by their numbers in the graph "
                                             "selector, e.g. 0,2,5"),
                              QStringLiteral("LIST")};

    QCommandLineOption quiet{QStringLiteral("quiet"),
                             QStringLiteral("print nothing when write-settings, commit or "
                                            "clear-stop succeed")};
    QCommandLineOption current{QStringLiteral("current"),
                               QStringLiteral("the graph on top, with the value grid, by its "
                                              "number in the graph selector"),
                               QStringLiteral("N")};

    QList<QCommandLineOption> Global() const { return {port, baud, quiet}; }
    QList<QCommandLineOption> Monitor() const {
        return {count, seconds, log, append, force, testData, wait, tickMs};
    }
    QList<QCommandLineOption> Serve() const {
        return {http, tokenFile, allowHost, tlsCert, tlsKey};
    }
    QList<QCommandLineOption> Export() const { return {csv}; }
    QCommandLineOption reference{QStringLiteral("reference"),
                                 QStringLiteral("a second data log drawn behind, lighter, its "
                                                "start at the run's start"),
                                 QStringLiteral("LOG2")};
    QCommandLineOption shift{QStringLiteral("shift"),
                             QStringLiteral("move the reference by this many seconds (may be "
                                            "negative)"),
                             QStringLiteral("SECONDS")};
    QCommandLineOption comments{QStringLiteral("comments"),
                                QStringLiteral("a comments file whose timed lines are drawn as "
                                               "marks"),
                                QStringLiteral("FILE")};
    QCommandLineOption rate{QStringLiteral("rate"),
                            QStringLiteral("draw the rate of change of the temperatures")};
    QCommandLineOption rateWindow{QStringLiteral("rate-window"),
                                  QStringLiteral("seconds the rate is taken over (default 60)"),
                                  QStringLiteral("S")};

    QList<QCommandLineOption> Plot() const {
        return {png, from, to, size, graphs, current, reference, shift, comments, rate, rateWindow};
    }
    QList<QCommandLineOption> PlotOnly() const {
        return {png, from, to, size, graphs, current, shift, rate, rateWindow};
    }

    QCommandLineOption run{QStringLiteral("run"),
                           QStringLiteral("the run of the log, from 1 (default: the last one "
                                          "with samples)"),
                           QStringLiteral("N")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("the PDF report to write; - for standard output"),
                           QStringLiteral("OUT")};
    QCommandLineOption html{QStringLiteral("html"),
                            QStringLiteral("the HTML report (or folder table) to write; - for "
                                           "standard output"),
                            QStringLiteral("OUT")};
    QList<QCommandLineOption> Report() const { return {run, comments, reference, pdf, html, csv}; }
    QList<QCommandLineOption> ReportOnly() const { return {run, pdf, html}; }
};

std::optional<long long> WholeNumber(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// Both passes know every option of korvelctl, so that an option in the wrong
// place is named as such rather than as unknown.
void AddAllOptions(CommandLine& line, const Options& options) {
    line.AddOptions(options.Global());
    line.AddOptions(options.Monitor());
    line.AddOptions(options.Serve());
    line.AddOptions(options.mqtt.All());
    line.AddOptions(options.Export());
    line.AddOptions(options.Plot());
    line.AddOptions(options.ReportOnly());
}

// The first option of another command than `command` that is set, for the
// complaint about its place (no command yet: any command's option).
QString MisplacedOption(const CommandLine& line, const Options& options,
                        std::optional<CtlArguments::Command> command) {
    using Command = CtlArguments::Command;
    const struct {
        QList<Command> commands;
        const char* name;
        QList<QCommandLineOption> options;
    } groups[] = {
        {{Command::Monitor, Command::Serve}, "monitor", options.Monitor()},
        {{Command::Serve}, "serve", options.Serve()},
        {{Command::Serve}, "serve", options.mqtt.All()},
        {{Command::Export, Command::Report}, "export", options.Export()},
        {{Command::Plot}, "plot", options.PlotOnly()},
        {{Command::Plot, Command::Report}, "plot", {options.reference, options.comments}},
        {{Command::Report}, "report", options.ReportOnly()},
    };
    for (const auto& group : groups) {
        if (command && group.commands.contains(*command))
            continue;
        for (const QCommandLineOption& option : group.options) {
            if (line.IsSet(option))
                return QCoreApplication::translate("korvelctl", "--%1 относится к команде %2")
                    .arg(option.names().constFirst(), QLatin1String(group.name));
        }
    }
    return {};
}

// The port and the line speed, which may stand before or after the command.
QString TakeGlobal(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.port)) {
        a.port = line.Value(options.port);
        if (a.port.isEmpty())
            return QCoreApplication::translate("korvelctl", "--port требует имя устройства");
    }
    if (line.IsSet(options.baud)) {
        const auto baud = WholeNumber(line.Value(options.baud), kMinBaud, kMaxBaud);
        if (!baud) {
            return QCoreApplication::translate("korvelctl",
                                               "--baud должно быть целым числом от %1 до %2")
                .arg(kMinBaud)
                .arg(kMaxBaud);
        }
        a.baud = static_cast<int>(*baud);
    }
    a.quiet = a.quiet || line.IsSet(options.quiet);
    return {};
}

// A number of seconds from 0 to kMaxSeconds.
std::optional<double> Seconds(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
        return std::nullopt;
    return seconds;
}

QString TakeMonitor(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.count)) {
        a.count = WholeNumber(line.Value(options.count), 1, LLONG_MAX);
        if (!a.count)
            return QCoreApplication::translate("korvelctl",
                                               "--count должно быть целым числом не меньше 1");
    }
    if (line.IsSet(options.seconds)) {
        const std::optional<double> seconds = Seconds(line.Value(options.seconds));
        if (!seconds || *seconds <= 0)
            return QCoreApplication::translate("korvelctl",
                                               "--seconds должно быть числом больше 0");
        a.seconds = *seconds;
    }
    if (line.IsSet(options.log)) {
        a.logFile = line.Value(options.log);
        if (a.logFile.isEmpty())
            return QCoreApplication::translate("korvelctl", "--log требует имя файла");
    }
    a.logAppend = line.IsSet(options.append);
    a.logForce = line.IsSet(options.force);
    if ((a.logAppend || a.logForce) && a.logFile.isEmpty())
        return QCoreApplication::translate("korvelctl", "--append и --force требуют --log");
    a.testData = line.IsSet(options.testData);
    a.waitForLine = line.IsSet(options.wait);
    if (line.IsSet(options.tickMs)) {
        const auto ms = WholeNumber(line.Value(options.tickMs), 1, kMaxTickMs);
        if (!ms)
            return QCoreApplication::translate("korvelctl",
                                               "--tick-ms должно быть целым числом от 1 до %1")
                .arg(kMaxTickMs);
        a.tickMs = static_cast<int>(*ms);
    }
    return {};
}

// "ADDR:PORT", "[IPV6]:PORT" or ":PORT" (loopback).
QString TakeHttp(const QString& text, CtlArguments& a) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    const auto port = colon >= 0 ? WholeNumber(text.mid(colon + 1), 0, 65535) : std::nullopt;
    QString host = colon >= 0 ? text.left(colon) : QString();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    const QHostAddress address(host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
    if (!port || address.isNull())
        return QStringLiteral("--http wants ADDR:PORT, e.g. 127.0.0.1:8080 or 0.0.0.0:8080");
    a.httpAddress = address.toString();
    a.httpPort = static_cast<int>(*port);
    return {};
}

QString TakeServe(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (!line.IsSet(options.http))
        return QStringLiteral("serve needs --http ADDR:PORT");
    if (const QString error = TakeHttp(line.Value(options.http), a); !error.isEmpty())
        return error;
    a.tokenFile = line.Value(options.tokenFile);
    a.allowedHosts = line.Values(options.allowHost);
    for (const QString& name : std::as_const(a.allowedHosts)) {
        if (const QString problem = remote_host::NameProblem(name); !problem.isEmpty())
            return QStringLiteral("--allow-host: ") + problem;
    }
    a.tlsCert = line.Value(options.tlsCert);
    a.tlsKey = line.Value(options.tlsKey);
    if (a.tlsCert.isEmpty() != a.tlsKey.isEmpty())
        return QStringLiteral("--tls-cert and --tls-key go together");
    if (a.tokenFile.isEmpty() && !QHostAddress(a.httpAddress).isLoopback())
        return QStringLiteral("serving on %1 needs an access token: give --token-file")
            .arg(a.httpAddress);
    return {};
}

QString TakePlotOverlay(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.reference)) {
        a.referenceFile = line.Value(options.reference);
        if (a.referenceFile.isEmpty())
            return QStringLiteral("--reference needs a data log");
    }
    if (line.IsSet(options.shift)) {
        bool ok = false;
        const double shift = line.Value(options.shift).toDouble(&ok);
        if (!ok || !std::isfinite(shift) || std::fabs(shift) > kMaxSeconds)
            return QStringLiteral("--shift must be a number of seconds from -%1 to %1")
                .arg(kMaxSeconds);
        if (a.referenceFile.isEmpty())
            return QStringLiteral("--shift needs --reference");
        a.shiftSeconds = shift;
    }
    if (line.IsSet(options.comments)) {
        a.commentsFile = line.Value(options.comments);
        if (a.commentsFile.isEmpty())
            return QStringLiteral("--comments needs a file");
    }
    a.rate = line.IsSet(options.rate);
    if (line.IsSet(options.rateWindow)) {
        const std::optional<double> window = Seconds(line.Value(options.rateWindow));
        if (!window || *window < 1)
            return QStringLiteral("--rate-window must be a number of seconds of at least 1");
        a.rate = true;
        a.rateWindow = *window;
    }
    return {};
}

QString TakePlot(const CommandLine& line, const Options& options, CtlArguments& a) {
    a.pngFile = line.Value(options.png);
    if (a.pngFile.isEmpty())
        return QCoreApplication::translate("korvelctl", "plot требует --png OUT");
    if (line.IsSet(options.from)) {
        a.fromSeconds = Seconds(line.Value(options.from));
        if (!a.fromSeconds)
            return QCoreApplication::translate("korvelctl",
                                               "--from должно быть числом секунд не меньше 0");
    }
    if (line.IsSet(options.to)) {
        a.toSeconds = Seconds(line.Value(options.to));
        if (!a.toSeconds)
            return QCoreApplication::translate("korvelctl",
                                               "--to должно быть числом секунд не меньше 0");
    }
    if (a.fromSeconds && a.toSeconds && *a.toSeconds <= *a.fromSeconds)
        return QCoreApplication::translate("korvelctl", "--to должно быть больше --from");
    if (line.IsSet(options.size)) {
        const QStringList parts = line.Value(options.size).split(QLatin1Char('x'));
        const auto w = parts.size() == 2 ? WholeNumber(parts[0], kMinSide, kMaxSide) : std::nullopt;
        const auto h = parts.size() == 2 ? WholeNumber(parts[1], kMinSide, kMaxSide) : std::nullopt;
        if (!w || !h)
            return QCoreApplication::translate("korvelctl",
                                               "--size должно быть WxH, каждое от %1 до %2")
                .arg(kMinSide)
                .arg(kMaxSide);
        a.width = static_cast<int>(*w);
        a.height = static_cast<int>(*h);
    }
    if (line.IsSet(options.graphs)) {
        for (const QString& word : line.Value(options.graphs).split(QLatin1Char(','))) {
            const auto graph = WholeNumber(word.trimmed(), 0, GraphTable::kGraphCount - 1);
            if (!graph)
                return QCoreApplication::translate(
                           "korvelctl", "--graphs должно перечислять номера графиков от 0 до %1")
                    .arg(GraphTable::kGraphCount - 1);
            a.graphs << static_cast<int>(*graph);
        }
    }
    if (line.IsSet(options.current)) {
        const auto graph = WholeNumber(line.Value(options.current), 0, GraphTable::kGraphCount - 1);
        if (!graph)
            return QCoreApplication::translate("korvelctl",
                                               "--current должно быть номером графика от 0 до %1")
                .arg(GraphTable::kGraphCount - 1);
        a.current = static_cast<int>(*graph);
        if (!a.graphs.isEmpty() && !a.graphs.contains(*a.current))
            return QCoreApplication::translate("korvelctl",
                                               "--current должен быть одним из --graphs");
    }
    return TakePlotOverlay(line, options, a);
}

// The outputs of report: one of --pdf and --html for a log, --csv or --html
// for a folder (which is told once the file is known).
QString TakeReport(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.run)) {
        const auto run = WholeNumber(line.Value(options.run), 1, INT_MAX);
        if (!run)
            return QCoreApplication::translate("korvelctl",
                                               "--run должно быть номером записи от 1");
        a.runNumber = static_cast<int>(*run);
    }
    a.pdfFile = line.Value(options.pdf);
    a.htmlFile = line.Value(options.html);
    a.csvFile = line.Value(options.csv);
    a.commentsFile = line.Value(options.comments);
    a.referenceFile = line.Value(options.reference);
    const int outputs =
        int(!a.pdfFile.isEmpty()) + int(!a.htmlFile.isEmpty()) + int(!a.csvFile.isEmpty());
    if (outputs != 1)
        return QCoreApplication::translate(
            "korvelctl", "report требует одно из --pdf OUT, --html OUT, --csv OUT");
    for (const QCommandLineOption* option : {&options.comments, &options.reference}) {
        if (line.IsSet(*option) && line.Value(*option).isEmpty())
            return QCoreApplication::translate("korvelctl", "--%1 требует имя файла")
                .arg(option->names().constFirst());
    }
    return {};
}

CtlArguments::Parsed Failure(const QString& error) {
    CtlArguments::Parsed parsed;
    parsed.error = error;
    return parsed;
}

CtlArguments::Parsed Help() {
    CtlArguments::Parsed parsed;
    parsed.ok = true;
    parsed.arguments.command = CtlArguments::Command::Help;
    return parsed;
}

CtlArguments::Parsed Version() {
    CtlArguments::Parsed parsed;
    parsed.ok = true;
    parsed.arguments.command = CtlArguments::Command::ProgramVersion;
    return parsed;
}

}  // namespace

// Two passes: the words up to the command, then the command's own words, in
// which the port and the line speed may appear again.
CtlArguments::Parsed CtlArguments::Parse(const QStringList& arguments) {
    const Options options;
    CommandLine head;
    AddAllOptions(head, options);
    head.StopAtFirstPositional();
    if (!head.Parse(arguments))
        return Failure(head.Error());
    if (head.HelpAsked())
        return Help();
    if (head.VersionAsked())
        return Version();
    if (const QString misplaced = MisplacedOption(head, options, std::nullopt);
        !misplaced.isEmpty())
        return Failure(misplaced);

    Parsed parsed;
    CtlArguments& a = parsed.arguments;
    if (const QString error = TakeGlobal(head, options, a); !error.isEmpty())
        return Failure(error);
    const QStringList rest = head.Positional();
    if (rest.isEmpty())
        return Failure(QCoreApplication::translate("korvelctl", "не задана команда"));
    const CommandName* command = FindCommand(rest.front());
    if (!command)
        return Failure(
            QCoreApplication::translate("korvelctl", "неизвестная команда %1").arg(rest.front()));
    a.command = command->command;

    CommandLine tail;
    AddAllOptions(tail, options);
    if (!tail.Parse(QStringList{arguments.front()} + rest.mid(1)))
        return Failure(tail.Error());
    if (tail.HelpAsked()) {
        Parsed help = Help();
        help.arguments.helpOf = a.command;
        return help;
    }
    if (const QString misplaced = MisplacedOption(tail, options, a.command); !misplaced.isEmpty())
        return Failure(misplaced);
    if (const QString error = TakeGlobal(tail, options, a); !error.isEmpty())
        return Failure(error);
    if (a.command == Command::Monitor || a.command == Command::Serve) {
        if (const QString error = TakeMonitor(tail, options, a); !error.isEmpty())
            return Failure(error);
    }
    if (a.command == Command::Serve) {
        if (const QString error = TakeServe(tail, options, a); !error.isEmpty())
            return Failure(error);
        if (const QString error = TakeMqttArguments(tail, options.mqtt, a.mqtt); !error.isEmpty())
            return Failure(error);
    }
    if (a.command == Command::Export) {
        a.csvFile = tail.Value(options.csv);
        if (a.csvFile.isEmpty())
            return Failure(QCoreApplication::translate("korvelctl", "export требует --csv OUT"));
    }

    if (a.command == Command::Plot) {
        if (const QString error = TakePlot(tail, options, a); !error.isEmpty())
            return Failure(error);
    }

    if (a.command == Command::Report) {
        if (const QString error = TakeReport(tail, options, a); !error.isEmpty())
            return Failure(error);
    }

    const QStringList positional = tail.Positional();
    if (command->takesFile) {
        if (positional.size() != 1)
            return Failure(QCoreApplication::translate("korvelctl", "команде нужен один FILE"));
        a.file = positional.front();
    } else if (!positional.isEmpty()) {
        return Failure(
            QCoreApplication::translate("korvelctl", "лишний аргумент %1").arg(positional.front()));
    }
    parsed.ok = true;
    return parsed;
}

QString CtlArguments::HelpText() {
    const Options options;
    QList<CommandLineHelp::Row> commands;
    for (const CommandName& c : kCommands)
        commands << CommandLineHelp::Row{QLatin1String(c.term), QLatin1String(c.description)};
    return CommandLineHelp(kProgram,
                           {QStringLiteral("[--port DEVICE] [--baud N] [--quiet] COMMAND ..."),
                            QStringLiteral("COMMAND --help")})
        .Text(QStringLiteral(
            "Talks to the distillation-column controller unit on its serial line.\n"
            "Without --port the device of the program's settings is used; --port and\n"
            "--baud apply to this run only and are never stored. COMMAND --help shows\n"
            "one command's help."))
        .Options(QStringLiteral("Options"),
                 QList{CommandLine::HelpOption(), CommandLine::VersionOption()} + options.Global())
        .Table(QStringLiteral("Commands"), commands)
        .Options(QStringLiteral("Options of monitor"), options.Monitor())
        .Options(QStringLiteral("Options of serve (and those of monitor)"), options.Serve())
        .Options(QStringLiteral("Options of serve for MQTT"), options.mqtt.All())
        .Options(QStringLiteral("Options of export"), options.Export())
        .Options(QStringLiteral("Options of plot"), options.Plot())
        .Options(QStringLiteral("Options of report"), options.Report())
        .Text(QStringLiteral("The monitoring period and the retry policy come from the program's\n"
                             "settings; export and plot take the times of a log without its time\n"
                             "column from the same period, and plot the graphs and colours too.\n"
                             "Exit status: 0 success, 1 failure of the unit or a file, 2 usage\n"
                             "error."))
        .ToString();
}

QString CtlArguments::HelpText(Command command) {
    const Options options;
    const CommandName* named = nullptr;
    for (const CommandName& c : kCommands) {
        if (c.command == command)
            named = &c;
    }
    if (!named)
        return HelpText();
    QList<QCommandLineOption> own;
    switch (command) {
        case Command::Monitor:
            own = options.Monitor();
            break;
        case Command::Export:
            own = options.Export();
            break;
        case Command::Plot:
            own = options.Plot();
            break;
        case Command::Report:
            own = options.Report();
            break;
        default:
            break;
    }
    CommandLineHelp help(kProgram, {QStringLiteral("[--port DEVICE] [--baud N] [--quiet] ") +
                                    QLatin1String(named->term)});
    help.Table(
        QStringLiteral("Command"),
        {CommandLineHelp::Row{QLatin1String(named->term), QLatin1String(named->description)}});
    if (!own.isEmpty())
        help.Options(QStringLiteral("Options of %1").arg(QLatin1String(named->name)), own);
    return help
        .Options(QStringLiteral("Options"), QList{CommandLine::HelpOption()} + options.Global())
        .ToString();
}

QString CtlArguments::Program() {
    return kProgram;
}
