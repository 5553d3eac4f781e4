#include "app/RunOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

RunOptions::Parsed RunOptions::Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Monitors and configures the distillation-column controller unit."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption port(QStringList{QStringLiteral("port")},
                                  QStringLiteral("Use this serial device for this run."),
                                  QStringLiteral("DEVICE"));
    const QCommandLineOption demo(
        QStringList{QStringLiteral("demo")},
        QStringLiteral("Run a simulated unit inside the program and talk to it."));
    const QCommandLineOption monitor(QStringList{QStringLiteral("monitor")},
                                     QStringLiteral("Start with the monitoring switched on."));
    parser.addOption(port);
    parser.addOption(demo);
    parser.addOption(monitor);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Name for the document (the file is not read)."),
                                 QStringLiteral("[file]"));

    Parsed result;
    if (!parser.parse(arguments)) {
        result.outcome = Outcome::Error;
        result.text = parser.errorText();
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.outcome = Outcome::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.outcome = Outcome::Error;
        result.text = QStringLiteral("Only one file name may be given.");
        return result;
    }
    if (parser.isSet(port) && parser.isSet(demo)) {
        result.outcome = Outcome::Error;
        result.text = QStringLiteral("--port and --demo exclude each other.");
        return result;
    }
    if (!files.isEmpty())
        result.options.fileName = files.front();
    result.options.port = parser.value(port);
    result.options.demo = parser.isSet(demo);
    result.options.monitor = parser.isSet(monitor);
    if (parser.isSet(port) && result.options.port.isEmpty()) {
        result.outcome = Outcome::Error;
        result.text = QStringLiteral("--port needs a device name.");
    }
    return result;
}
