/*
 * Checks a command-line parser and the help page builder that goes with it. In the table tests
 * each row gets a fresh CommandLine with the same two options, one that takes a value and one that
 * does not, and is parsed with a program name in front. Failing rows compare the error text
 * exactly; passing rows compare the help flag, the value and the leftover words. The help test
 * compares a whole page character by character, so spacing and wrapping are fixed by it too.
 */
#include "platform/CommandLine.h"
#include "platform/CommandLineHelp.h"

#include <gtest/gtest.h>

namespace {

// Builds a new object on each call. The tests hand one to AddOptions and another to Value, so the
// lookup cannot depend on which object was registered.
QCommandLineOption Port() {
    return QCommandLineOption(QStringLiteral("port"), QStringLiteral("the device"),
                              QStringLiteral("DEVICE"));
}
// No value name is given, which in Qt makes this a plain flag; that is why --quiet=yes is an error
// while --port must have a value.
QCommandLineOption Quiet() {
    return QCommandLineOption(QStringLiteral("quiet"), QStringLiteral("say nothing"));
}

TEST(CommandLine, UsageErrorsAreWordedAlike) {
    struct Case {
        QStringList args;
        const char* error;
    };
    // The message repeats the option with the dashes the user typed but without its =value part:
    // --bogus=1 is reported as --bogus, and -port keeps its single dash.
    const Case cases[] = {
        {{"--x"}, "unknown option --x"},
        {{"-x"}, "unknown option -x"},
        {{"--quiet", "--bogus=1"}, "unknown option --bogus"},
        {{"--port"}, "--port needs a value"},
        {{"--quiet", "-port"}, "-port needs a value"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"-h=1"}, "-h takes no value"},
        // The value of --port is not an option, however it looks.
        {{"--port", "--quiet=yes", "--help=no"}, "--help takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        CommandLine line;
        line.AddOptions({Port(), Quiet()});
        // The first element is skipped as the program name, as in argv; without "prog" the row's
        // first argument would be lost.
        EXPECT_FALSE(line.Parse(QStringList{"prog"} + c.args));
        EXPECT_EQ(line.Error(), QString::fromLatin1(c.error));
    }
}

TEST(CommandLine, ReadsOptionsValuesAndHelp) {
    struct Case {
        QStringList args;
        bool help;
        QString port;
        QStringList positional;
    };
    // In the first row -x becomes the value of --port, so just file is left over. After a bare --
    // the rest is positional, so -h there does not ask for help.
    const Case cases[] = {
        {{"--port", "-x", "file"}, false, "-x", {"file"}},
        {{"-port=/dev/ttyS0"}, false, "/dev/ttyS0", {}},
        {{"--", "--quiet", "-h"}, false, {}, {"--quiet", "-h"}},
        {{"-h"}, true, {}, {}},
        {{"--help"}, true, {}, {}},
        {{"-?"}, true, {}, {}},
        {{"--help-all"}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        CommandLine line;
        line.AddOptions({Port(), Quiet()});
        ASSERT_TRUE(line.Parse(QStringList{"prog"} + c.args)) << line.Error().toStdString();
        EXPECT_EQ(line.HelpAsked(), c.help);
        EXPECT_EQ(line.Value(Port()), c.port);
        EXPECT_EQ(line.Positional(), c.positional);
    }
}

TEST(CommandLine, ACommandWordEndsTheOptions) {
    CommandLine line;
    line.AddOptions({Port(), Quiet()});
    // Has to be set before Parse. Here p still goes to --port, run is the first positional word,
    // and what follows is handed on unread, so even the unknown --bogus is no error.
    line.StopAtFirstPositional();
    ASSERT_TRUE(line.Parse({"prog", "--port", "p", "run", "--quiet", "--bogus"}));
    EXPECT_FALSE(line.IsSet(Quiet()));
    EXPECT_EQ(line.Positional(), (QStringList{"run", "--quiet", "--bogus"}));
}

TEST(CommandLineHelp, TablesShareAColumnAndFitTheTerminal) {
    QCommandLineOption hidden(QStringLiteral("secret"), QStringLiteral("never listed"));
    hidden.setFlags(QCommandLineOption::HiddenFromHelp);
    const QString text =
        CommandLineHelp(QStringLiteral("prog"), {QStringLiteral("--a"), QStringLiteral("--b")})
            .Text(QStringLiteral("Does things."))
            .Options(QStringLiteral("Options"), {CommandLine::HelpOption(), Port(), hidden})
            .Table(QStringLiteral("Commands"),
                   {{QStringLiteral("run FILE"),
                     QStringLiteral("a long description that goes on and on until it no longer "
                                    "fits on one line of the terminal and must wrap")},
                    {QStringLiteral("a-command-name-wider-than-the-column"), QStringLiteral("x")}})
            .ToString();
    // Descriptions in both tables start after 17 characters: 2 of indent, 13 for --port DEVICE and
    // 2 of gap. The 36-character command name does not widen the column; its description moves to
    // the next line. The long text breaks after "fits" because 17 + 62 is already 79.
    const QString expected = QStringLiteral(
        "Usage: prog --a\n"
        "       prog --b\n"
        "\n"
        "Does things.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  --port DEVICE  the device\n"
        "\n"
        "Commands:\n"
        "  run FILE       a long description that goes on and on until it no longer fits\n"
        "                 on one line of the terminal and must wrap\n"
        "  a-command-name-wider-than-the-column\n"
        "                 x\n");
    EXPECT_EQ(text.toStdString(), expected.toStdString());  // 79 columns at most
}

}  // namespace
