/*
 * Tests the command line at three levels. Tables of argument lists go straight to
 * RunOptions::Parse, and the outcome decides what else is compared: the options after Run, the
 * text after ShowHelp or Error. Another table starts the built program with QProcess and compares
 * its exit code and terminal output. The last one calls display_check::Problem with an environment
 * made up from the row, so the verdict doesn't depend on the machine that runs the tests.
 */
#include "app/RunOptions.h"
#include "app/DisplayCheck.h"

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
        // Parse expects the program name in front, as in QCoreApplication::arguments(), so the
        // first row passes a list of one and the second passes korvel data.txt.
        QStringList args{"korvel"};
        args += c.args;
        const auto parsed = RunOptions::Parse(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(parsed.outcome, c.outcome);
        if (c.outcome == Outcome::Error) {
            EXPECT_FALSE(parsed.text.isEmpty());
        }
        if (c.outcome == Outcome::ShowHelp) {
            for (const char* option : {"--port", "--demo", "--monitor", "--lang"})
                EXPECT_TRUE(parsed.text.contains(option)) << option;
        }
        // The table leaves the option columns blank for help and errors; comparing them would tie
        // Parse to values nobody reads then.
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
    // The language comes back in lower case: --lang=EN gives "en". Without --lang it stays empty
    // and the program runs, while an empty value, as in --lang=, is refused like the unsupported
    // de.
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
    struct Case {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    };
    // out and err hold how the output begins, not all of it; an empty string means that the stream
    // must stay empty. Help exits with 0, a missing display with 1 and a usage error with 2.
    const Case cases[] = {
        {{"--help"}, 0, "Usage: korvel ", ""},
        {{"--bogus"}, 2, "", "korvel: unknown option --bogus\nTry 'korvel --help'"},
        {{"--demo", "--port", "/dev/ttyS0"},
         2,
         "",
         "korvel: --port and --demo exclude each other\n"},
        // The window itself: one line and status 1, not Qt's abort.
        {{},
         1,
         "",
         "korvel: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (run it in a "
         "desktop session, or with QT_QPA_PLATFORM=offscreen)\n"},
        {{"--demo", "--monitor"}, 1, "", "korvel: no display found: "},
    };
    // On a desktop these three variables would let the rows that expect status 1 open a real
    // window, which would stay up until the wait below runs out. The rest of the environment is
    // kept for the child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KORVEL_APP), c.args);
        // False after ten seconds, or if the program could not be started. There is no exit code
        // to compare then, so the whole test stops.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // The output is cut to the length of the expected beginning, so an empty expectation
        // matches anything here; the two checks that follow make up for that.
        EXPECT_EQ(out.left(qstrlen(c.out)), QString::fromLatin1(c.out)) << out.toStdString();
        EXPECT_EQ(err.left(qstrlen(c.err)), QString::fromLatin1(c.err)) << err.toStdString();
        if (!*c.out) {
            EXPECT_EQ(out, "");
        }
        if (!*c.err) {
            EXPECT_EQ(err, "");
        }
        if (c.exitCode == 1) {
            EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
        }
    }
}

TEST(RunOptions, TheDisplayIsCheckedForThePlatformAskedFor) {
    struct Case {
        const char* platformVariable;  // QT_QPA_PLATFORM; nullptr: unset
        const char* platformArgument;  // -platform NAME; nullptr: none
        bool x11;
        bool wayland;
        bool starts;
    };
    // With no platform named, either display will do. A named one needs its own: xcb with just
    // WAYLAND_DISPLAY set does not start. offscreen, minimal and vnc need neither, and vnc is
    // recognised in spite of the settings after its colon. In xcb;offscreen the second choice does
    // not make up for a missing display. The argument beats the variable: offscreen in the
    // environment with -platform xcb needs DISPLAY.
    const Case cases[] = {
        {nullptr, nullptr, false, false, false},
        {nullptr, nullptr, true, false, true},
        {nullptr, nullptr, false, true, true},
        {"xcb", nullptr, false, true, false},
        {"xcb", nullptr, true, false, true},
        {"wayland", nullptr, true, false, false},
        {"wayland-egl", nullptr, false, true, true},
        {"offscreen", nullptr, false, false, true},
        {"minimal", nullptr, false, false, true},
        {"vnc:size=800x600", nullptr, false, false, true},
        {"xcb;offscreen", nullptr, false, false, false},
        {nullptr, "offscreen", false, false, true},
        {"offscreen", "xcb", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.platformVariable ? c.platformVariable : "-") << " "
                                        << (c.platformArgument ? c.platformArgument : "-") << " "
                                        << c.x11 << c.wayland);
        QProcessEnvironment environment;
        if (c.platformVariable)
            environment.insert("QT_QPA_PLATFORM", QString::fromLatin1(c.platformVariable));
        if (c.x11)
            environment.insert("DISPLAY", ":0");
        if (c.wayland)
            environment.insert("WAYLAND_DISPLAY", "wayland-0");
        QStringList arguments{"korvel"};
        if (c.platformArgument)
            arguments << "-platform" << QString::fromLatin1(c.platformArgument);
        const QString problem = display_check::Problem(arguments, environment);
        EXPECT_EQ(problem.isEmpty(), c.starts) << problem.toStdString();
        // Both variables have to be named even for xcb, where setting WAYLAND_DISPLAY would not
        // help.
        if (!c.starts) {
            EXPECT_TRUE(problem.contains("DISPLAY") && problem.contains("WAYLAND_DISPLAY"));
        }
    }
}

}  // namespace
