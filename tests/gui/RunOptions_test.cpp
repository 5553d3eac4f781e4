#include "app/RunOptions.h"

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
        {{"--bogus"}, Outcome::Error, {}, {}, false, false},
        {{"a.txt", "b.txt"}, Outcome::Error, {}, {}, false, false},
        {{"--port"}, Outcome::Error, {}, {}, false, false},
        {{"--demo", "--port", "/dev/ttyS0"}, Outcome::Error, {}, {}, false, false},
    };
    for (const auto& c : cases) {
        QStringList args{"korvel"};
        args += c.args;
        const auto parsed = RunOptions::Parse(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(parsed.outcome, c.outcome);
        if (c.outcome == Outcome::Error) {
            EXPECT_FALSE(parsed.text.isEmpty());
        }
        if (c.outcome == Outcome::ShowHelp) {
            for (const char* option : {"--port", "--demo", "--monitor"})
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

}  // namespace
