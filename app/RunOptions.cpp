/*
 * Turns the command line into the options of this run, a text to print, or an error. Parse
 * registers the program's own options and Qt's, lets the parser sort the arguments, answers help
 * and version requests, then checks the values and their combination before filling in the result.
 * The outcome tells the caller which fields to use: options for Run, text for the other two.
 */
#include "app/RunOptions.h"

#include "platform/CommandLine.h"
#include "platform/CommandLineHelp.h"

#include <QCommandLineOption>

namespace {

const QString kProgram = QStringLiteral("korvel");

// One object serves both the parser and the help, so the two cannot list different options. Parse
// also asks for values through these same members.
struct Options {
    QCommandLineOption port{QStringLiteral("port"),
                            QStringLiteral("use this serial device instead of the one in the "
                                           "settings"),
                            QStringLiteral("DEVICE")};
    QCommandLineOption demo{QStringLiteral("demo"),
                            QStringLiteral("run a simulated unit inside the program and talk "
                                           "to it")};
    QCommandLineOption monitor{QStringLiteral("monitor"),
                               QStringLiteral("start with the monitoring switched on")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("the interface's language: ru (the default) or en; "
                                           "without it the locale (LC_ALL, LC_MESSAGES, LANG) "
                                           "decides"),
                            QStringLiteral("LANG")};

    QList<QCommandLineOption> All() const { return {port, demo, monitor, lang}; }
};

// Qt's own options, which the application object takes out of the arguments.
// The arguments are read before it exists, so that the help and a usage error
// need no display; these are let through, unlisted.
QList<QCommandLineOption> QtOptions() {
    // These take a value. Declared without one, the word after an option such as platform would be
    // left over as a positional argument and be counted as FILE.
    static const char* const kValued[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger"};
    static const char* const kFlags[] = {"reverse", "widgetcount"};
    QList<QCommandLineOption> options;
    for (const char* name : kValued)
        options << QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("VALUE"));
    for (const char* name : kFlags)
        options << QCommandLineOption(QLatin1String(name), QString());
    for (QCommandLineOption& option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

QString HelpText(const Options& options) {
    return CommandLineHelp(
               kProgram,
               {QStringLiteral("[--port DEVICE | --demo] [--monitor] [--lang ru|en] [FILE]")})
        .Text(QStringLiteral(
            "Monitors and configures the distillation-column controller unit.\n"
            "FILE names the document; the window title shows it, the file is not read.\n"
            "Nothing given here is stored: it holds for this run only."))
        .Options(QStringLiteral("Options"),
                 QList{CommandLine::HelpOption(), CommandLine::VersionOption()} + options.All())
        .ToString();
}

// The result carries the message alone; its options keep their defaults.
RunOptions::Parsed Failure(const QString& text) {
    RunOptions::Parsed result;
    result.outcome = RunOptions::Outcome::Error;
    result.text = text;
    return result;
}

}  // namespace

RunOptions::Parsed RunOptions::Parse(const QStringList& arguments) {
    const Options options;
    CommandLine line;
    line.AddOptions(options.All());
    line.AddOptions(QtOptions());
    if (!line.Parse(arguments))
        return Failure(line.Error());

    Parsed result;
    // Help and version are answered before the checks below, so --help together with --port and
    // --demo still gives the help. Arguments the parser refuses have already ended in an error.
    if (line.HelpAsked()) {
        result.outcome = Outcome::ShowHelp;
        result.text = HelpText(options);
        return result;
    }
    // Shares ShowHelp with the help: in both cases there is a text to print and nothing to run.
    if (line.VersionAsked()) {
        result.outcome = Outcome::ShowHelp;
        result.text = CommandLine::VersionText(kProgram);
        return result;
    }
    const QStringList files = line.Positional();
    if (files.size() > 1)
        return Failure(QStringLiteral("only one FILE may be given"));
    if (line.IsSet(options.port) && line.IsSet(options.demo))
        return Failure(QStringLiteral("--port and --demo exclude each other"));
    // Catches an empty value, as in --port=, which would otherwise look like no port given.
    if (line.IsSet(options.port) && line.Value(options.port).isEmpty())
        return Failure(QStringLiteral("--port needs a device name"));
    // Lower case makes EN and en equal. Without --lang the value is empty, passes the check
    // because the option is not set, and stays empty in the result; an empty value given with
    // --lang is refused.
    const QString language = line.Value(options.lang).toLower();
    if (line.IsSet(options.lang) && language != QLatin1String("en") &&
        language != QLatin1String("ru"))
        return Failure(QStringLiteral("--lang takes ru or en"));

    if (!files.isEmpty())
        result.options.fileName = files.front();
    result.options.port = line.Value(options.port);
    result.options.demo = line.IsSet(options.demo);
    result.options.monitor = line.IsSet(options.monitor);
    result.options.language = language;
    return result;
}

QString RunOptions::Program() {
    return kProgram;
}
