// The program itself, as a process: a termination signal ends it as its close
// command does, even under a message box.
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

class SignalExit : public testing::TestWithParam<int> {};

TEST_P(SignalExit, EndsTheProgramCleanlyWithItsSettingsStored) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString settings = config.filePath(QStringLiteral("VR5521Kor/Korvel.conf"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // A fresh start opens "Нет в реестре" and leaves it open: nobody answers.
    program.start(QStringLiteral(KORVEL_APP_PATH),
                  {QStringLiteral("--demo"), QStringLiteral("--monitor")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile file(settings);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("bFixFV");
        },
        15s));

    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    ASSERT_TRUE(program.waitForFinished(15000)) << "still running after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[RS-232]"));
    EXPECT_TRUE(text.contains("iStrtWndWidth"));
}

INSTANTIATE_TEST_SUITE_P(TermAndHup, SignalExit, testing::Values(SIGTERM, SIGHUP));

}  // namespace
