/*
 * Starts the program in stages, each able to end it before the next needs more: arguments,
 * display, Qt application, language, then the main object and its event loop.
 */
#include "app/Application.h"
#include "app/DisplayCheck.h"
#include "app/InterfaceLanguage.h"
#include "app/RunOptions.h"
#include "app/SimDemoUnit.h"

#include "platform/CommandLine.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include <cstdio>
#include <optional>

namespace {
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help and usage errors on the terminal; empty when the window is to start.
std::optional<int> Answer(const RunOptions::Parsed& parsed) {
    switch (parsed.outcome) {
        case RunOptions::Outcome::ShowHelp:
            return CommandLine::PrintHelp(parsed.text);
        case RunOptions::Outcome::Error:
            return CommandLine::PrintUsageError(RunOptions::Program(), parsed.text);
        // No exit code means that the start goes on.
        case RunOptions::Outcome::Run:
            break;
    }
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
    // Read before the application object exists: the help and a usage error
    // need no display.
    const RunOptions::Parsed parsed = RunOptions::Parse(Arguments(argc, argv));
    if (const std::optional<int> code = Answer(parsed))
        return *code;
    // QApplication aborts the process when it cannot open a display, so the problem is looked for
    // first and told in plain words.
    if (const QString problem =
            display_check::Problem(Arguments(argc, argv), QProcessEnvironment::systemEnvironment());
        !problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(RunOptions::Program()), qPrintable(problem));
        return 1;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // Installed before Application is built, so that texts created there can already be
    // translated.
    const InterfaceLanguage::Language language = InterfaceLanguage::Choose(
        parsed.options.language, QProcessEnvironment::systemEnvironment());
    // Not fatal: the run goes on with the untranslated texts.
    if (!InterfaceLanguage::Install(language, qapp))
        std::fprintf(stderr, "%s: the English translation could not be loaded\n",
                     qPrintable(RunOptions::Program()));

    Application app(parsed.options, MakeSimDemoUnit);
    if (!app.InitInstance()) {
        QString text = app.StartError();
        if (text.isEmpty())
            text = QStringLiteral("Failed to create empty document.");
        // Told twice, as a program started from a desktop has no visible terminal.
        std::fprintf(stderr, "%s: %s\n", qPrintable(RunOptions::Program()), qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("Korvel"), text);
        return 1;
    }
    const int code = QApplication::exec();
    // Runs after the event loop has ended but while `qapp` still exists; a failed InitInstance
    // returns without reaching it.
    app.ExitInstance();
    return code;
}
