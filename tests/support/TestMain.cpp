/*
 * Runs the tests with a Qt application object and a listener that swaps the configuration folder
 * around each test. The listener's start call comes before the fixture is built, so a
 * SettingsStore member already sees the new folder.
 */
#include "tests/support/TempConfigHome.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#ifdef KORVEL_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {
std::unique_ptr<QTemporaryDir>& CurrentHome() {
    static std::unique_ptr<QTemporaryDir> home;
    return home;
}
}  // namespace

void TempConfigHome::OnTestStart(const testing::TestInfo&) {
    CurrentHome() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/korvel-test-XXXXXX");
    qputenv("XDG_CONFIG_HOME", CurrentHome()->path().toLocal8Bit());
}

// Deletes the folder with its content; the variable keeps the old path until the next test starts.
void TempConfigHome::OnTestEnd(const testing::TestInfo&) {
    CurrentHome().reset();
}

void TempConfigHome::Install() {
    // The listener list takes ownership and deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new TempConfigHome);
}

int main(int argc, char** argv) {
    // Must come before the application object, which chooses its platform plugin when built; a
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    TestApplication app(argc, argv);
    TempConfigHome::Install();
    return RUN_ALL_TESTS();
}
