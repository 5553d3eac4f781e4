/*
 * Tests the command line of korvel at two levels. The first two tests hand argument lists to
 * RunOptions::Parse and compare the outcome and the options it fills in. The last one starts the
 * built program as a separate process and checks its exit code and both output streams. All three
 * are tables of cases, with the arguments put in the trace so that a failure names its row.
 */
#include "app/RunOptions.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using Outcome = RunOptions::Outcome;

TEST(RunOptions, ParsesTheRunsOptions) {
    struct Case {
        QStringList args;
        Outcome outcome;
        QString file;
        QString port;
        bool demo;
        bool monitor;
    };
    // Rows that end in Run state each option; for the other outcomes the empty values are fillers
    // and are not compared. A value may follow its option as the next argument or after an equals
    // sign.
    const Case cases[] = {
        {{}, Outcome::Run, {}, {}, false, false},
        {{"data.txt"}, Outcome::Run, "data.txt", {}, false, false},
        {{"--port", "/dev/ttyUSB0", "--monitor"}, Outcome::Run, {}, "/dev/ttyUSB0", false, true},
        {{"--port=/dev/pts/7"}, Outcome::Run, {}, "/dev/pts/7", false, false},
        {{"--demo", "run.txt"}, Outcome::Run, "run.txt", {}, true, false},
        {{"--help"}, Outcome::ShowHelp, {}, {}, false, false},
        {{"-?"}, Outcome::ShowHelp, {}, {}, false, false},
        {{"--help-all"}, Outcome::ShowHelp, {}, {}, false, false},
        // Qt's own options, read by the application object, are let through.
        {{"-platform", "offscreen", "--style", "fusion", "--monitor"},
         Outcome::Run,
         {},
         {},
         false,
         true},
        {{"--bogus"}, Outcome::Error, {}, {}, false, false},
        {{"a.txt", "b.txt"}, Outcome::Error, {}, {}, false, false},
        {{"--port"}, Outcome::Error, {}, {}, false, false},
        {{"--demo", "--port", "/dev/ttyS0"}, Outcome::Error, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        // The program's name comes first, as in a real argument list, so the case's own arguments
        // start at index 1.
        QStringList args{"korvel"};
        args += c.args;
        const auto parsed = RunOptions::Parse(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(parsed.outcome, c.outcome);
        // The wording is left open here, but an error has to come with some text to show.
        if (c.outcome == Outcome::Error) {
            EXPECT_FALSE(parsed.text.isEmpty());
        }
        // Each way of asking, --help, -? and --help-all, has to yield a text that names these four
        // options.
        if (c.outcome == Outcome::ShowHelp) {
            for (const char* option : {"--port", "--demo", "--monitor", "--lang"})
                EXPECT_TRUE(parsed.text.contains(option)) << option;
        }
        if (c.outcome != Outcome::Run)
            continue;
        EXPECT_EQ(parsed.options.fileName, c.file);
        EXPECT_EQ(parsed.options.port, c.port);
        EXPECT_EQ(parsed.options.demo, c.demo);
        EXPECT_EQ(parsed.options.monitor, c.monitor);
    }
}

TEST(RunOptions, TakesTheInterfaceLanguage) {
    struct Case {
        QStringList args;
        Outcome outcome;
        QString language;
    };
    // EN is expected back as en. An unknown language, an empty value and a missing value are three
    // separate ways to fail.
    const Case cases[] = {
        {{}, Outcome::Run, {}},
        {{"--lang", "en"}, Outcome::Run, "en"},
        {{"--lang=EN", "--demo"}, Outcome::Run, "en"},
        {{"--lang", "ru"}, Outcome::Run, "ru"},
        {{"--lang", "de"}, Outcome::Error, {}},
        {{"--lang="}, Outcome::Error, {}},
        {{"--lang"}, Outcome::Error, {}},
    };
    for (const auto& c : cases) {
        QStringList args{"korvel"};
        args += c.args;
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto parsed = RunOptions::Parse(args);
        EXPECT_EQ(parsed.outcome, c.outcome);
        if (c.outcome == Outcome::Run)
            EXPECT_EQ(parsed.options.language, c.language);
        else
            EXPECT_FALSE(parsed.text.isEmpty());
    }
}

// The help and a usage error are answered on the terminal before any window
// exists, so they work without a display.
TEST(RunOptions, TheProgramAnswersOnTheTerminalWithoutADisplay) {
    // out and err are the beginnings expected on the two streams; an empty string demands that the
    // stream stays empty.
    struct Case {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: korvel ", ""},
        {{"--bogus"}, 2, "", "korvel: unknown option --bogus\nTry 'korvel --help'"},
        {{"--demo", "--port", "/dev/ttyS0"},
         2,
         "",
         "korvel: --port and --demo exclude each other\n"},
    };
    // Starts from the real environment and drops only these variables, so that the program keeps
    // whatever else it needs to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KORVEL_APP), c.args);
        ASSERT_TRUE(process.waitForFinished(10000));
        // exitCode() means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Only as many characters as the case gives are compared. For an empty expectation that is
        // none, which would accept any output, hence the separate checks below.
        EXPECT_EQ(out.left(qstrlen(c.out)), QString::fromLatin1(c.out)) << out.toStdString();
        EXPECT_EQ(err.left(qstrlen(c.err)), QString::fromLatin1(c.err)) << err.toStdString();
        if (!*c.out) {
            EXPECT_EQ(out, "");
        }
        if (!*c.err) {
            EXPECT_EQ(err, "");
        }
    }
}

}  // namespace
