/*
 * Turns korvelctl's command line into a CtlArguments value or one translated error, and prints
 * help from the same tables. Parse reads the words before the command, looks the command up in
 * kCommands, then reads the remaining words with a second parser. The Take functions copy option
 * values into the arguments and return an empty string on success or the complaint to show, and
 * the first complaint ends the parsing. Options holds the option definitions that the parsers, the
 * check for misplaced options and the help text share, so a new option needs a place in its lists
 * as well as a reader.
 */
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
// The limits here serve both the checks and the messages, which take them through %1 and %2, so a
// changed bound changes the wording with it. --baud accepts both ends, 2400 and 115200.
constexpr int kMinBaud = 2400;
constexpr int kMaxBaud = 115200;
// One hour, 3,600,000 ms, which still fits the int that holds the tick length.
constexpr int kMaxTickMs = 3600 * 1000;
// About 68 years: far beyond any run, small enough for the steady clock.
constexpr double kMaxSeconds = 2.0e9;
// Each side of the picture is checked against these bounds on its own, so 16x10000 passes and
// 15x600 does not.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 10000;

// One command as typed and as shown in help. `name` is what the user's word must equal, `term` is
// the help row with its operands, and `takesFile` decides whether Parse demands exactly one
// positional word or refuses them. `description` holds the source text, not its translation.
struct CommandName {
    const char* name;
    CtlArguments::Command command;
    bool takesFile;
    const char* term;
    const char* description;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction, because this table is built before main
// runs, when no translator can be installed yet. Both HelpText functions translate a description
// when they use it. The order here is the order of the rows in the general help.
const CommandName kCommands[] = {
    {"version", CtlArguments::Command::Version, false, "version",
     QT_TRANSLATE_NOOP("korvelctl", "показать версию прошивки блока")},
    {"read-settings", CtlArguments::Command::ReadSettings, true, "read-settings FILE",
     QT_TRANSLATE_NOOP("korvelctl", "считать все установки блока в 122-байтовый файл параметров")},
    {"write-settings", CtlArguments::Command::WriteSettings, true, "write-settings FILE",
     QT_TRANSLATE_NOOP("korvelctl",
                       "записать файл параметров в блок (все блоки и байт состояния)")},
    {"commit", CtlArguments::Command::Commit, false, "commit",
     QT_TRANSLATE_NOOP("korvelctl", "записать текущие установки блока в его EEPROM")},
    {"clear-stop", CtlArguments::Command::ClearStop, false, "clear-stop",
     QT_TRANSLATE_NOOP("korvelctl", "попросить блок выйти из останова")},
    {"monitor", CtlArguments::Command::Monitor, false, "monitor [OPTIONS]",
     QT_TRANSLATE_NOOP("korvelctl",
                       "опрашивать блок раз в период и печатать строку данных на отсчёт; неудачные "
                       "периоды сообщаются в stderr")},
    {"serve", CtlArguments::Command::Serve, false, "serve --http ADDR:PORT [OPTIONS]",
     QT_TRANSLATE_NOOP("korvelctl",
                       "опрашивать и писать журнал, как monitor, и отдавать живую страницу, JSON "
                       "API, поток отсчётов и метрики до SIGTERM или SIGINT")},
    {"export", CtlArguments::Command::Export, true, "export LOG --csv OUT",
     QT_TRANSLATE_NOOP("korvelctl",
                       "записать журнал данных как CSV в UTF-8 (OUT - для стандартного вывода); "
                       "блок не нужен; пропущенные строки сообщаются в stderr")},
    {"plot", CtlArguments::Command::Plot, true, "plot LOG --png OUT [OPTIONS]",
     QT_TRANSLATE_NOOP("korvelctl",
                       "нарисовать последнюю запись журнала данных, как её показывает график, в "
                       "картинку PNG; блок не нужен; пропущенные строки сообщаются в stderr")},
    {"report", CtlArguments::Command::Report, true,
     "report LOG|FOLDER --pdf|--html|--csv OUT [OPTIONS]",
     QT_TRANSLATE_NOOP("korvelctl",
                       "записать отчёт о записи журнала данных (её график, отборы, параметры, "
                       "разогрев, перезапуски, пропуски и комментарии) как PDF или HTML для "
                       "печати; для папки — таблицу записей всех её журналов данных с отметками "
                       "её файла комментариев; блок не нужен")},
};

// The match is exact and case-sensitive, so "Monitor" is not found. The result points into the
// static table and stays valid for the whole run; Parse reads it again at its end for `takesFile`.
// Null means an unknown word, which Parse turns into an error.
const CommandName* FindCommand(const QString& word) {
    for (const CommandName& c : kCommands) {
        if (word == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

// The member initialisers call translate() as an object is built, so Options is made inside Parse
// and HelpText and not as a static, which would fix the texts before a translator is in place. The
// lists return copies of the options, and the Take functions look values up through the members
// themselves.
struct Options {
    QCommandLineOption port{
        QStringLiteral("port"),
        QCoreApplication::translate(
            "korvelctl", "последовательный порт на этот запуск вместо заданного в настройках"),
        QStringLiteral("DEVICE")};
    QCommandLineOption baud{
        QStringLiteral("baud"),
        QCoreApplication::translate("korvelctl", "скорость линии на этот запуск, %1..%2")
            .arg(kMinBaud)
            .arg(kMaxBaud),
        QStringLiteral("N")};

    QCommandLineOption count{QStringLiteral("count"),
                             QCoreApplication::translate("korvelctl", "закончить после N отсчётов"),
                             QStringLiteral("N")};
    QCommandLineOption seconds{QStringLiteral("seconds"),
                               QCoreApplication::translate("korvelctl", "закончить через S секунд"),
                               QStringLiteral("S")};
    QCommandLineOption log{
        QStringLiteral("log"),
        QCoreApplication::translate(
            "korvelctl", "писать также журнал данных (со строкой останова в конце или по Ctrl+C)"),
        QStringLiteral("FILE")};
    QCommandLineOption append{
        QStringLiteral("append"),
        QCoreApplication::translate("korvelctl",
                                    "дописать в существующий журнал FILE после его последней "
                                    "строки (через символическую ссылку только с --force)")};
    QCommandLineOption force{
        QStringLiteral("force"),
        QCoreApplication::translate(
            "korvelctl",
            "заменить существующий журнал FILE; с --append пройти по символической ссылке FILE")};
    QCommandLineOption testData{
        QStringLiteral("test-data"),
        QCoreApplication::translate("korvelctl",
                                    "генерировать тестовые данные вместо опроса блока")};
    QCommandLineOption wait{
        QStringLiteral("wait"),
        QCoreApplication::translate("korvelctl",
                                    "пока линию держит другая программа, пробовать снова (до "
                                    "--seconds), а не заканчивать сразу")};
    QCommandLineOption tickMs{
        QStringLiteral("tick-ms"),
        QCoreApplication::translate("korvelctl", "длина одного такта таймера (по умолчанию 1000)"),
        QStringLiteral("MS")};

    QCommandLineOption http{
        QStringLiteral("http"),
        QCoreApplication::translate("korvelctl",
                                    "удалённый просмотр на ADDR:PORT (127.0.0.1, если адрес не "
                                    "задан; порт 0 берёт свободный)"),
        QStringLiteral("ADDR:PORT")};
    QCommandLineOption tokenFile{
        QStringLiteral("token-file"),
        QCoreApplication::translate("korvelctl",
                                    "ключ доступа в файле, который может читать только владелец; "
                                    "нужен для любого адреса, кроме loopback"),
        QStringLiteral("FILE")};
    QCommandLineOption allowHost{
        QStringLiteral("allow-host"),
        QCoreApplication::translate(
            "korvelctl",
            "имя, на которое сервер тоже отвечает в заголовке Host запроса, например still.local "
            "или proxy.lan:443; можно задать несколько раз"),
        QStringLiteral("NAME")};
    QCommandLineOption tlsCert{
        QStringLiteral("tls-cert"),
        QCoreApplication::translate("korvelctl", "сертификат PEM: только HTTPS"),
        QStringLiteral("FILE")};
    QCommandLineOption tlsKey{
        QStringLiteral("tls-key"),
        QCoreApplication::translate("korvelctl", "закрытый ключ PEM к сертификату"),
        QStringLiteral("FILE")};
    // The MQTT options come from a type of their own; TakeMqttArguments reads them, and only for
    // serve.
    MqttOptions mqtt;

    QCommandLineOption csv{
        QStringLiteral("csv"),
        QCoreApplication::translate("korvelctl", "файл CSV для записи; - для стандартного вывода"),
        QStringLiteral("OUT")};

    QCommandLineOption png{QStringLiteral("png"),
                           QCoreApplication::translate("korvelctl", "картинка PNG для записи"),
                           QStringLiteral("OUT")};
    QCommandLineOption from{
        QStringLiteral("from"),
        QCoreApplication::translate("korvelctl", "первая секунда рисунка от начала записи"),
        QStringLiteral("S")};
    QCommandLineOption to{
        QStringLiteral("to"),
        QCoreApplication::translate("korvelctl", "последняя секунда рисунка от начала записи"),
        QStringLiteral("S")};
    QCommandLineOption size{QStringLiteral("size"),
                            QCoreApplication::translate(
                                "korvelctl", "размер картинки в пикселях (по умолчанию 1200x600)"),
                            QStringLiteral("WxH")};
    QCommandLineOption graphs{
        QStringLiteral("graphs"),
        QCoreApplication::translate(
            "korvelctl", "только эти графики, по их номерам в выборе графика, например 0,2,5"),
        QStringLiteral("LIST")};

    QCommandLineOption quiet{
        QStringLiteral("quiet"),
        QCoreApplication::translate(
            "korvelctl", "ничего не печатать при успехе write-settings, commit и clear-stop")};
    QCommandLineOption current{
        QStringLiteral("current"),
        QCoreApplication::translate(
            "korvelctl", "график сверху, с сеткой значений, по его номеру в выборе графика"),
        QStringLiteral("N")};

    // These belong to no group in MisplacedOption, so they are accepted both before the command
    // and after it. TakeGlobal reads them in both passes.
    QList<QCommandLineOption> Global() const { return {port, baud, quiet}; }
    // serve accepts these too: Parse runs TakeMonitor for both commands, and MisplacedOption names
    // both in this group.
    QList<QCommandLineOption> Monitor() const {
        return {count, seconds, log, append, force, testData, wait, tickMs};
    }
    QList<QCommandLineOption> Serve() const {
        return {http, tokenFile, allowHost, tlsCert, tlsKey};
    }
    QList<QCommandLineOption> Export() const { return {csv}; }
    QCommandLineOption reference{
        QStringLiteral("reference"),
        QCoreApplication::translate(
            "korvelctl", "второй журнал данных позади, светлее, его начало в начале записи"),
        QStringLiteral("LOG2")};
    QCommandLineOption shift{
        QStringLiteral("shift"),
        QCoreApplication::translate("korvelctl",
                                    "сдвинуть эталон на столько секунд (можно отрицательное)"),
        QStringLiteral("SECONDS")};
    QCommandLineOption comments{
        QStringLiteral("comments"),
        QCoreApplication::translate(
            "korvelctl", "файл комментариев, строки которого со временем рисуются отметками"),
        QStringLiteral("FILE")};
    QCommandLineOption rate{
        QStringLiteral("rate"),
        QCoreApplication::translate("korvelctl", "рисовать скорость изменения температур")};
    QCommandLineOption rateWindow{
        QStringLiteral("rate-window"),
        QCoreApplication::translate("korvelctl",
                                    "за сколько секунд берётся скорость (по умолчанию 60)"),
        QStringLiteral("S")};

    QCommandLineOption noLegend{
        QStringLiteral("no-legend"),
        QCoreApplication::translate("korvelctl", "без заголовка и легенды графиков")};

    // The whole set that plot's help shows, including the options it shares with report.
    // AddAllOptions registers this list, so `comments` and `reference` reach the parser through
    // here.
    QList<QCommandLineOption> Plot() const {
        return {png,       from,  to,       size, graphs,     current,
                reference, shift, comments, rate, rateWindow, noLegend};
    }
    // A list for the misplacement check alone. `reference` and `comments` are left out because
    // report takes them as well; they form a separate group there, and listing them here would
    // make report refuse them.
    QList<QCommandLineOption> PlotOnly() const {
        return {png, from, to, size, graphs, current, shift, rate, rateWindow};
    }

    QCommandLineOption run{
        QStringLiteral("run"),
        QCoreApplication::translate("korvelctl",
                                    "запись журнала, от 1 (по умолчанию последняя с "
                                    "отсчётами)"),
        QStringLiteral("N")};
    QCommandLineOption pdf{
        QStringLiteral("pdf"),
        QCoreApplication::translate("korvelctl", "отчёт PDF для записи; - для стандартного вывода"),
        QStringLiteral("OUT")};
    QCommandLineOption html{
        QStringLiteral("html"),
        QCoreApplication::translate("korvelctl",
                                    "отчёт HTML (или таблица папки) для записи; - для "
                                    "стандартного вывода"),
        QStringLiteral("OUT")};
    // The full list for report's help. `comments` and `reference` are shared with plot, and `csv`
    // with export.
    QList<QCommandLineOption> Report() const { return {run, comments, reference, pdf, html, csv}; }
    // Only the options that neither Plot() nor Export() contains, so AddAllOptions can add this
    // list after those two without registering an option twice.
    QList<QCommandLineOption> ReportOnly() const { return {run, pdf, html}; }
};

// Both bounds are inclusive, and text that is not a number or does not fit a long long gives
// nullopt. Base 10 is given explicitly, so "010" is ten and "0x10" fails. With the baud limits,
// "2400" returns 2400 and "2399" returns nothing. Callers that narrow the result to int rely on
// `max` being within int's range.
std::optional<long long> WholeNumber(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// The usage errors in the language of korvelctl's other messages.
CommandLine::Wording Translated() {
    CommandLine::Wording w;
    w.unknownOption = QCoreApplication::translate("korvelctl", "неизвестный параметр %1");
    w.needsValue = QCoreApplication::translate("korvelctl", "%1 требует значения");
    w.takesNoValue = QCoreApplication::translate("korvelctl", "%1 не принимает значения");
    return w;
}

// Both passes know every option of korvelctl, so that an option in the wrong
// place is named as such rather than as unknown.
void AddAllOptions(CommandLine& line, const Options& options) {
    line.SetWording(Translated());
    line.AddOptions(options.Global());
    line.AddOptions(options.Monitor());
    line.AddOptions(options.Serve());
    line.AddOptions(options.mqtt.All());
    line.AddOptions(options.Export());
    line.AddOptions(options.Plot());
    // Not Report(): its other options, `comments`, `reference` and `csv`, were already added
    // through Plot() and Export().
    line.AddOptions(options.ReportOnly());
}

// The first option of another command than `command` that is set, for the
// complaint about its place (no command yet: any command's option).
QString MisplacedOption(const CommandLine& line, const Options& options,
                        std::optional<CtlArguments::Command> command) {
    using Command = CtlArguments::Command;
    // `commands` are those that accept the options of the group, and `name` is the single command
    // the complaint mentions. A shared group therefore names only one: --csv given to plot is said
    // to belong to export, though report takes it too. When an option becomes shared between
    // commands, it has to move to a group that lists both.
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
        // Without a command no group is skipped, so `--count 5 monitor` is refused in the first
        // pass with a hint that --count belongs to monitor. With Serve, the monitor, serve and
        // MQTT groups are all passed over and only the rest are searched.
        if (command && group.commands.contains(*command))
            continue;
        for (const QCommandLineOption& option : group.options) {
            if (line.IsSet(option))
                return QCoreApplication::translate("korvelctl", "--%1 относится к команде %2")
                    .arg(option.names().constFirst(), QLatin1String(group.name));
        }
    }
    // Empty means that nothing is out of place, the same convention as in the Take functions.
    return {};
}

// The port and the line speed, which may stand before or after the command.
QString TakeGlobal(const CommandLine& line, const Options& options, CtlArguments& a) {
    // Parse calls this for both passes with the same `a`, and a field is written only when its
    // option is set. The later value therefore wins: `--baud 9600 version --baud 19200` ends with
    // 19200, while `--baud 9600 version` keeps 9600.
    if (line.IsSet(options.port)) {
        a.port = line.Value(options.port);
        // IsSet was true, so an empty value was given explicitly. Without this check it would look
        // the same as no --port at all.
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
    // The "or" keeps what the first pass found; a plain assignment in the second pass would clear
    // a --quiet that stood before the command.
    a.quiet = a.quiet || line.IsSet(options.quiet);
    return {};
}

// A number of seconds from 0 to kMaxSeconds.
std::optional<double> Seconds(const QString& text) {
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // isfinite is needed besides the range: both comparisons are false for a NaN, which would
    // otherwise pass. Zero is allowed here, and callers that need more, such as --seconds and
    // --rate-window, add their own lower bound.
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
        return std::nullopt;
    return seconds;
}

// Runs for monitor and for serve. Values without their option keep the defaults of CtlArguments,
// while the plain switches are assigned each time. Returns at the first error, with `a` partly
// filled; Parse then drops it.
QString TakeMonitor(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.count)) {
        a.count = WholeNumber(line.Value(options.count), 1, LLONG_MAX);
        if (!a.count)
            return QCoreApplication::translate("korvelctl",
                                               "--count должно быть целым числом не меньше 1");
    }
    if (line.IsSet(options.seconds)) {
        const std::optional<double> seconds = Seconds(line.Value(options.seconds));
        // Seconds() lets 0 through, which would mean a run with no duration, so it is refused
        // here. 0.5 is accepted.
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
    // Tested after --log has been read, since `logFile` tells whether there is a log to append to
    // or replace. `--append` alone is refused. --append and --force together are allowed, because
    // with --append the second one governs symbolic links.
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
    // The last colon is the one before the port, so the colons of an IPv6 address stay in the host
    // part. "[::1]:8080" splits into "[::1]" and 8080, and the brackets are then removed to leave
    // "::1". Without a colon the port is empty and the text is refused, so "8080" alone does not
    // pass.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    const auto port = colon >= 0 ? WholeNumber(text.mid(colon + 1), 0, 65535) : std::nullopt;
    QString host = colon >= 0 ? text.left(colon) : QString();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // QHostAddress reads only numeric addresses and looks no name up, so "localhost:8080" gives a
    // null address and the usage error. ":8080" has an empty host and becomes 127.0.0.1.
    const QHostAddress address(host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
    if (!port || address.isNull())
        return QCoreApplication::translate(
            "korvelctl", "--http требует ADDR:PORT, например 127.0.0.1:8080 или 0.0.0.0:8080");
    // Stored in the form QHostAddress writes, without brackets, so TakeServe can build an address
    // from it again for its loopback test.
    a.httpAddress = address.toString();
    a.httpPort = static_cast<int>(*port);
    return {};
}

// Has to run after TakeMonitor only in the sense of error order, as neither reads the other's
// fields. Within it the order does matter: TakeHttp must fill `httpAddress` before the need for a
// token file is decided.
QString TakeServe(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (!line.IsSet(options.http))
        return QCoreApplication::translate("korvelctl", "serve требует --http ADDR:PORT");
    if (const QString error = TakeHttp(line.Value(options.http), a); !error.isEmpty())
        return error;
    a.tokenFile = line.Value(options.tokenFile);
    a.allowedHosts = line.Values(options.allowHost);
    // as_const keeps the loop from detaching the list. An empty answer from NameProblem means the
    // name is accepted, and the first other answer ends the parsing with the option's name in
    // front.
    for (const QString& name : std::as_const(a.allowedHosts)) {
        if (const QString problem = remote_host::NameProblem(name); !problem.isEmpty())
            return QStringLiteral("--allow-host: ") + problem;
    }
    a.tlsCert = line.Value(options.tlsCert);
    a.tlsKey = line.Value(options.tlsKey);
    // The two differ in emptiness exactly when one of them is missing. Both empty means no TLS was
    // asked for, and both filled passes; whether the files can be read is not checked here.
    if (a.tlsCert.isEmpty() != a.tlsKey.isEmpty())
        return QCoreApplication::translate("korvelctl", "--tls-cert и --tls-key задаются вместе");
    if (a.tokenFile.isEmpty() && !QHostAddress(a.httpAddress).isLoopback())
        return QCoreApplication::translate(
                   "korvelctl", "для работы на %1 нужен ключ доступа: укажите --token-file")
            .arg(a.httpAddress);
    return {};
}

// The part of plot's options that concerns what is drawn over or beside the curves, called last by
// TakePlot. --reference is read first because the check of --shift depends on `referenceFile`.
QString TakePlotOverlay(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.reference)) {
        a.referenceFile = line.Value(options.reference);
        if (a.referenceFile.isEmpty())
            return QCoreApplication::translate("korvelctl", "--reference требует журнал данных");
    }
    if (line.IsSet(options.shift)) {
        bool ok = false;
        const double shift = line.Value(options.shift).toDouble(&ok);
        // Seconds() cannot be used because a shift may be negative, so the same limit is applied
        // to the absolute value. -30 passes and becomes a shift of -30 seconds.
        if (!ok || !std::isfinite(shift) || std::fabs(shift) > kMaxSeconds)
            return QCoreApplication::translate("korvelctl",
                                               "--shift должно быть числом секунд от -%1 до %1")
                .arg(kMaxSeconds);
        // A shift moves only the reference log, so without one it would have no effect; it is
        // refused rather than ignored.
        if (a.referenceFile.isEmpty())
            return QCoreApplication::translate("korvelctl", "--shift требует --reference");
        a.shiftSeconds = shift;
    }
    if (line.IsSet(options.comments)) {
        a.commentsFile = line.Value(options.comments);
        if (a.commentsFile.isEmpty())
            return QCoreApplication::translate("korvelctl", "--comments требует файл");
    }
    a.rate = line.IsSet(options.rate);
    a.legend = !line.IsSet(options.noLegend);
    if (line.IsSet(options.rateWindow)) {
        const std::optional<double> window = Seconds(line.Value(options.rateWindow));
        if (!window || *window < 1)
            return QCoreApplication::translate(
                "korvelctl", "--rate-window должно быть числом секунд не меньше 1");
        // A window implies the rate, so `--rate-window 30` works without --rate. This must stay
        // after `rate` is assigned from its own switch above, which would otherwise set it back to
        // false.
        a.rate = true;
        a.rateWindow = *window;
    }
    return {};
}

QString TakePlot(const CommandLine& line, const Options& options, CtlArguments& a) {
    // An absent --png and an empty one end in the same error, so IsSet is not asked.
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
    // Compared only when both ends are given; one alone leaves the other end open. Equal values
    // are refused too, since `--from 60 --to 60` would leave a drawing with no width in time.
    if (a.fromSeconds && a.toSeconds && *a.toSeconds <= *a.fromSeconds)
        return QCoreApplication::translate("korvelctl", "--to должно быть больше --from");
    if (line.IsSet(options.size)) {
        // Exactly two parts are required, which is checked before parts[0] and parts[1] are read.
        // "1200x600" gives 1200 and 600; "1200" has one part and "1x2x3" has three, and both end
        // in the usage error. The separator is a small x only.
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
        // Spaces around a number are trimmed, so "0, 2" is accepted. An empty item, as in "0,,2",
        // is not a number and fails the whole option. The numbers are appended in the order typed,
        // on the assumption that `graphs` starts empty, as it does in the fresh value made by
        // Parse.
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
        // --graphs must already have been read at this point. An empty list means no restriction,
        // so a lone `--current 5` passes, while `--graphs 0,2 --current 5` is refused because the
        // graph on top would not be among those drawn.
        if (!a.graphs.isEmpty() && !a.graphs.contains(*a.current))
            return QCoreApplication::translate("korvelctl",
                                               "--current должен быть одним из --graphs");
    }
    return TakePlotOverlay(line, options, a);
}

// Supplies only the row shown in the help texts. AddAllOptions does not register it; Parse learns
// of a request for help through HelpAsked().
QCommandLineOption HelpOption() {
    return CommandLine::HelpOption(
        QCoreApplication::translate("korvelctl", "показать эту справку и выйти"));
}

// The outputs of report: one of --pdf and --html for a log, --csv or --html
// for a folder (which is told once the file is known).
QString TakeReport(const CommandLine& line, const Options& options, CtlArguments& a) {
    if (line.IsSet(options.run)) {
        // The upper bound is INT_MAX so that the cast to int below cannot lose digits. Runs are
        // numbered from 1, so 0 is refused; without --run the field keeps its default.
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
    // Counts the outputs that were named. None gives 0 and `--pdf a.pdf --csv b.csv` gives 2, and
    // both are refused. An output with an empty value counts as not given.
    const int outputs =
        int(!a.pdfFile.isEmpty()) + int(!a.htmlFile.isEmpty()) + int(!a.csvFile.isEmpty());
    if (outputs != 1)
        return QCoreApplication::translate(
            "korvelctl", "report требует одно из --pdf OUT, --html OUT, --csv OUT");
    // The values were copied above without a check, and an empty one there would look like an
    // absent option. IsSet tells the two apart, so an explicitly empty file name is reported
    // instead of dropped.
    for (const QCommandLineOption* option : {&options.comments, &options.reference}) {
        if (line.IsSet(*option) && line.Value(*option).isEmpty())
            return QCoreApplication::translate("korvelctl", "--%1 требует имя файла")
                .arg(option->names().constFirst());
    }
    return {};
}

// Starts from a fresh Parsed and leaves `ok` at its default, so the caller gets the message
// without the arguments that were half filled when the error was found.
CtlArguments::Parsed Failure(const QString& error) {
    CtlArguments::Parsed parsed;
    parsed.error = error;
    return parsed;
}

// A successful parse with nothing else filled in. Parse sets `helpOf` on the result when the
// request stood after a command.
CtlArguments::Parsed Help() {
    CtlArguments::Parsed parsed;
    parsed.ok = true;
    parsed.arguments.command = CtlArguments::Command::Help;
    return parsed;
}

// ProgramVersion is the program's own version, asked for by an option. It is kept apart from
// Command::Version, the `version` command, which asks the control unit for its firmware version.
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
    // Makes the first parser leave the command and what follows it untouched. In `korvelctl --baud
    // 9600 monitor --count 5` it reads --baud, and "monitor", "--count", "5" remain for the second
    // pass. Without it --count would be read here and refused as standing before its command.
    head.StopAtFirstPositional();
    if (!head.Parse(arguments))
        return Failure(head.Error());
    // Asked before the checks that follow, so help and the version are shown even when no command
    // is given.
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
    // Must precede front() below, which needs a list that is not empty.
    if (rest.isEmpty())
        return Failure(QCoreApplication::translate("korvelctl", "не задана команда"));
    const CommandName* command = FindCommand(rest.front());
    if (!command)
        return Failure(
            QCoreApplication::translate("korvelctl", "неизвестная команда %1").arg(rest.front()));
    a.command = command->command;

    CommandLine tail;
    AddAllOptions(tail, options);
    // The program name goes back in front and the command word is dropped, so the second parser
    // gets a list of the same shape as the first. For `korvelctl --baud 9600 monitor --count 5` it
    // sees "korvelctl", "--count", "5". The caller's list must therefore begin with the program
    // name.
    if (!tail.Parse(QStringList{arguments.front()} + rest.mid(1)))
        return Failure(tail.Error());
    // Comes before the command's requirements are tested, so `plot --help` prints help and does
    // not complain about the missing --png.
    if (tail.HelpAsked()) {
        Parsed help = Help();
        help.arguments.helpOf = a.command;
        return help;
    }
    if (const QString misplaced = MisplacedOption(tail, options, a.command); !misplaced.isEmpty())
        return Failure(misplaced);
    if (const QString error = TakeGlobal(tail, options, a); !error.isEmpty())
        return Failure(error);
    // serve goes through this block and the next one, since it takes the monitoring options as
    // well as its own. An error in --count is thus reported before a missing --http.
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

    // Operands are checked after the options, so a wrong option is reported first. A command with
    // a file needs exactly one: `export --csv out.csv` with no log fails, and so does a second
    // log. Other commands refuse the first extra word by name.
    const QStringList positional = tail.Positional();
    if (command->takesFile) {
        if (positional.size() != 1)
            return Failure(QCoreApplication::translate("korvelctl", "команде %1 нужен один FILE")
                               .arg(QLatin1String(command->name)));
        a.file = positional.front();
    } else if (!positional.isEmpty()) {
        return Failure(
            QCoreApplication::translate("korvelctl", "лишний аргумент %1").arg(positional.front()));
    }
    // The only place where `ok` is set on this result; the failures above return a separate value.
    parsed.ok = true;
    return parsed;
}

// The general help. It walks kCommands and the lists of Options, so a new command, or an option
// added to one of these lists, appears without a change here. The descriptions are translated at
// this point, in the language in force when help is asked for.
QString CtlArguments::HelpText() {
    const Options options;
    QList<CommandLineHelp::Row> commands;
    for (const CommandName& c : kCommands)
        commands << CommandLineHelp::Row{QLatin1String(c.term),
                                         QCoreApplication::translate("korvelctl", c.description)};
    return CommandLineHelp(kProgram,
                           {QStringLiteral("[--port DEVICE] [--baud N] [--quiet] COMMAND ..."),
                            QStringLiteral("COMMAND --help")},
                           QCoreApplication::translate("korvelctl", "Запуск:"))
        .Text(QCoreApplication::translate(
            "korvelctl",
            "Связь с блоком управления ректификационной колонной по последовательной линии.\nБез "
            "--port берётся порт из настроек программы; --port и --baud действуют\nтолько на этот "
            "запуск и никогда не сохраняются. COMMAND --help показывает\nсправку по одной "
            "команде."))
        .Options(QCoreApplication::translate("korvelctl", "Параметры"),
                 QList{HelpOption(), CommandLine::VersionOption(QCoreApplication::translate(
                                         "korvelctl", "показать версию программы и выйти"))} +
                     options.Global())
        .Table(QCoreApplication::translate("korvelctl", "Команды"), commands)
        .Options(QCoreApplication::translate("korvelctl", "Параметры monitor"), options.Monitor())
        .Options(QCoreApplication::translate("korvelctl", "Параметры serve (и параметры monitor)"),
                 options.Serve())
        .Options(QCoreApplication::translate("korvelctl", "Параметры serve для MQTT"),
                 options.mqtt.All())
        .Options(QCoreApplication::translate("korvelctl", "Параметры export"), options.Export())
        .Options(QCoreApplication::translate("korvelctl", "Параметры plot"), options.Plot())
        .Options(QCoreApplication::translate("korvelctl", "Параметры report"), options.Report())
        .Text(QCoreApplication::translate(
            "korvelctl",
            "Период опроса и повторы берутся из настроек программы; export и plot\nберут времена "
            "журнала без столбца времени из того же периода, а plot\nоттуда же графики и "
            "цвета.\nКод выхода: 0 успех, 1 отказ блока или файла, 2 ошибка в командной\nстроке."))
        .ToString();
}

// Help for one command: its row from kCommands, its own options when there are some to show, then
// the global ones.
QString CtlArguments::HelpText(Command command) {
    const Options options;
    const CommandName* named = nullptr;
    for (const CommandName& c : kCommands) {
        if (c.command == command)
            named = &c;
    }
    // Help and ProgramVersion have no row in kCommands, so asking about them gives the general
    // text. The check also guards the uses of `named` below.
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
    // Kept as a named object, unlike the single chain in the general help, because the section of
    // own options is added conditionally between the others.
    CommandLineHelp help(
        kProgram,
        {QStringLiteral("[--port DEVICE] [--baud N] [--quiet] ") + QLatin1String(named->term)},
        QCoreApplication::translate("korvelctl", "Запуск:"));
    help.Table(
        QCoreApplication::translate("korvelctl", "Команда"),
        {CommandLineHelp::Row{QLatin1String(named->term),
                              QCoreApplication::translate("korvelctl", named->description)}});
    // With an empty list the section is left out, so `commit --help` shows no heading with nothing
    // beneath it.
    if (!own.isEmpty())
        help.Options(QCoreApplication::translate("korvelctl", "Параметры %1")
                         .arg(QLatin1String(named->name)),
                     own);
    return help
        .Options(QCoreApplication::translate("korvelctl", "Параметры"),
                 QList{HelpOption()} + options.Global())
        .ToString();
}

QString CtlArguments::Program() {
    return kProgram;
}
