/*
 * Runs the port dialog against a simulated unit on a pseudo-terminal and checks what it shows,
 * refuses and writes to the port. The dialog is filled from the port's settings, and OK writes
 * them back; a changed line setting marks the port as not open, and the next exchange over the
 * link opens it with the new values. So the tests set up the port, build the dialog, edit and
 * click, and often exchange a block to see the effect. One test takes the same path through the
 * link thread, and the last two check the serial device list.
 */
#include "ui/settings/PortDialog.h"

#include "engine/LinkThread.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "platform/Rs232Section.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/settings/SerialDeviceList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// One request that the unit answers: the firmware block.
bool Exchange(BlockLink& link) {
    // A closed port is opened by the exchange itself. OpenPort and the tests that expect a
    // reopening depend on this.
    std::array<std::uint8_t, 15> block{};
    return link.ReadBlock(0, block.size(), block.data());
}

class PortDialogTest : public testing::Test {
protected:
    // The device path is taken after the pseudo-terminal has started. This is done in SetUp
    // because an ASSERT cannot be used in a constructor.
    void SetUp() override {
        ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
        port.DeviceName = unit.DevicePath();
    }
    // The dialog as the menu opens it, but shown without its own loop.
    std::unique_ptr<PortDialog> Dialog() {
        auto dialog = std::make_unique<PortDialog>(port, QStringList{"/dev/ttyS0"}, nullptr);
        // Unlike exec, show returns at once, so the test can edit fields and click buttons itself.
        dialog->show();
        return dialog;
    }
    void OpenPort() {
        ASSERT_TRUE(Exchange(link)) << port.DiagnosticText().toStdString();
        ASSERT_TRUE(port.IsOpen());
    }

    RecordingDialogs dialogs;
    SettingsStore store;
    SimUnit unit{Quiet()};
    Rs232Port port{store};
    BlockLink link{port};
};

TEST_F(PortDialogTest, ShowsThePortsSettingsInItsControls) {
    port.ComPortNumber = 4;
    port.BaudRate = 19200;
    port.bParityCheck = 1;
    // ParityType and NumStopBits are positions in their lists, not the values themselves: 1
    // selects ODDPARITY, and 0 selects one stop bit.
    port.ParityType = 1;
    port.NumStopBits = 0;
    port.EnbMsg = 0;
    auto dialog = Dialog();

    EXPECT_EQ("Установка параметров", dialog->windowTitle().toStdString());
    EXPECT_EQ("4", dialog->PortNumberEdit()->text().toStdString());
    EXPECT_EQ("19200", dialog->BaudRateEdit()->text().toStdString());
    EXPECT_TRUE(dialog->ParityCheckBox()->isChecked());
    EXPECT_EQ("ODDPARITY", dialog->ParityTypeBox()->currentText().toStdString());
    EXPECT_EQ("1", dialog->StopBitsBox()->currentText().toStdString());
    EXPECT_FALSE(dialog->EnableMessagesBox()->isChecked());
    // The device is not in the list the dialog was given; the box can be edited and shows it all
    // the same.
    EXPECT_EQ(unit.DevicePath(), dialog->DeviceBox()->currentText());

    QStringList parity, stop;
    for (int i = 0; i < dialog->ParityTypeBox()->count(); ++i)
        parity << dialog->ParityTypeBox()->itemText(i);
    for (int i = 0; i < dialog->StopBitsBox()->count(); ++i)
        stop << dialog->StopBitsBox()->itemText(i);
    EXPECT_EQ((QStringList{"EVENPARITY", "ODDPARITY", "NOPARITY"}), parity);
    EXPECT_EQ((QStringList{"1", "1.5", "2"}), stop);

    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text :
         {"ComPortNumber (1..32)", "Baud Rate [9600]", "Parity Type", "StopBits"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_EQ("ParityCheck", dialog->ParityCheckBox()->text().toStdString());
    EXPECT_EQ("Enable Messages", dialog->EnableMessagesBox()->text().toStdString());
    EXPECT_EQ("Close ComPort", dialog->ClosePortButton()->text().toStdString());
    ASSERT_NE(nullptr, dialog->findChild<QGroupBox*>());
    EXPECT_EQ("ComPort Settings", dialog->findChild<QGroupBox*>()->title().toStdString());
}

TEST_F(PortDialogTest, OkMarksThePortNotOpenOnlyWhenALineSettingChanged) {
    // Each case changes at most one control away from the values set at the top of the loop. A new
    // value has to differ from that start, as parity type 0 becomes 2 and stop bits 2 becomes 0;
    // an equal one would leave the port open and prove nothing.
    struct Case {
        const char* name;
        std::function<void(PortDialog&)> change;
        bool staysOpen;
    };
    const Case cases[] = {
        {"port number", [](PortDialog& d) { d.PortNumberEdit()->setText("7"); }, false},
        {"speed", [](PortDialog& d) { d.BaudRateEdit()->setText("19200"); }, false},
        {"parity check", [](PortDialog& d) { d.ParityCheckBox()->setChecked(true); }, false},
        {"parity type", [](PortDialog& d) { d.ParityTypeBox()->setCurrentIndex(2); }, false},
        {"stop bits", [](PortDialog& d) { d.StopBitsBox()->setCurrentIndex(0); }, false},
        {"device", [](PortDialog& d) { d.DeviceBox()->setEditText("/dev/ttyUSB0"); }, false},
        {"Enable Messages only", [](PortDialog& d) { d.EnableMessagesBox()->setChecked(false); },
         true},
        {"nothing", [](PortDialog&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are put back first, since the case before may have left others in the port.
        // The port is then opened so that a closing can be seen.
        port.ComPortNumber = 1;
        port.BaudRate = 9600;
        port.bParityCheck = 0;
        port.ParityType = 0;
        port.NumStopBits = 2;
        port.EnbMsg = 1;
        port.DeviceName = unit.DevicePath();
        OpenPort();
        auto dialog = Dialog();
        c.change(*dialog);
        dialog->OkButton()->click();

        EXPECT_EQ(QDialog::Accepted, dialog->result());
        EXPECT_EQ(c.staysOpen, port.IsOpen());
        EXPECT_EQ(dialog->ComPortNumber, port.ComPortNumber);
        EXPECT_EQ(dialog->BaudRate, port.BaudRate);
        EXPECT_EQ(dialog->bParityCheck, port.bParityCheck);
        EXPECT_EQ(dialog->ParityType, port.ParityType);
        EXPECT_EQ(dialog->NumStopBits, port.NumStopBits);
        EXPECT_EQ(dialog->DeviceName, port.DeviceName);
        EXPECT_EQ(dialog->EnableMessagesBox()->isChecked() ? 1 : 0, port.EnbMsg);
    }
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

TEST_F(PortDialogTest, CancelChangesNothing) {
    OpenPort();
    auto dialog = Dialog();
    dialog->PortNumberEdit()->setText("9");
    // Not a number, so OK would refuse it with a message. Cancel has to close without checking the
    // fields.
    dialog->BaudRateEdit()->setText("abc");
    dialog->EnableMessagesBox()->setChecked(false);
    dialog->DeviceBox()->setEditText("/dev/ttyACM3");
    dialog->CancelButton()->click();

    EXPECT_EQ(QDialog::Rejected, dialog->result());
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(1, port.ComPortNumber);
    EXPECT_EQ(9600, port.BaudRate);
    EXPECT_EQ(1, port.EnbMsg);
    EXPECT_EQ(unit.DevicePath(), port.DeviceName);
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

TEST_F(PortDialogTest, NumbersOutOfRangeAreRefusedWithTheFocusOnTheField) {
    struct Case {
        const char* portText;
        const char* baudText;
        const char* message;  // null: accepted
        bool focusOnPort;
    };
    // The limits are tried just outside: 0 and 33 around 1 to 32, 2399 and 115201 around 2400 to
    // 115200. With 99 and 1 both fields are wrong, and the one message is about the port number,
    // which is checked first. Spaces around the port number are accepted.
    const Case cases[] = {
        {"0", "9600", "Please enter an integer between 1 and 32.", true},
        {"33", "9600", "Please enter an integer between 1 and 32.", true},
        {"x", "9600", "Please enter an integer.", true},
        {"", "9600", "Please enter an integer.", true},
        {"2", "2399", "Please enter an integer between 2400 and 115200.", false},
        {"2", "115201", "Please enter an integer between 2400 and 115200.", false},
        {"2", "9600.5", "Please enter an integer.", false},
        {"99", "1", "Please enter an integer between 1 and 32.", true},
        {"32", "2401", nullptr, false},
        {" 1 ", "115200", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.portText) + " / " + c.baudText);
        dialogs.messages.clear();
        port.ComPortNumber = 5;
        port.BaudRate = 9600;
        auto dialog = Dialog();
        dialog->PortNumberEdit()->setText(c.portText);
        dialog->BaudRateEdit()->setText(c.baudText);
        dialog->OkButton()->click();

        if (c.message) {
            EXPECT_EQ(QStringList{QString::fromUtf8(c.message)}, dialogs.messages);
            EXPECT_TRUE(dialog->isVisible());
            QWidget* field = c.focusOnPort ? dialog->PortNumberEdit() : dialog->BaudRateEdit();
            // QWidget::focusWidget gives the child that last took the focus within the dialog, so
            // the check does not need the window to be active.
            EXPECT_EQ(field, dialog->focusWidget());
            // In the cases with a good port number and a bad speed, the 2 must not have reached
            // the port: both fields are checked before either is written.
            EXPECT_EQ(5, port.ComPortNumber);
            EXPECT_EQ(9600, port.BaudRate);
        } else {
            EXPECT_EQ(QStringList{}, dialogs.messages);
            EXPECT_EQ(QDialog::Accepted, dialog->result());
            EXPECT_EQ(QString(c.portText).trimmed().toInt(), port.ComPortNumber);
            EXPECT_EQ(QString(c.baudText).toInt(), port.BaudRate);
        }
    }
}

// Values from the settings store that no list item stands for stay as they
// are unless the operator picks an item.
TEST_F(PortDialogTest, OddStoredValuesSurviveAnUntouchedOk) {
    // The 3 counts as checked, while 5 and 7 match no item and leave their lists at -1. OK must
    // write neither 1 for the box nor -1 for the lists: that would lose the stored value, count as
    // a changed setting and close the port.
    port.bParityCheck = 3;
    port.ParityType = 5;
    port.NumStopBits = 7;
    OpenPort();
    auto dialog = Dialog();
    EXPECT_TRUE(dialog->ParityCheckBox()->isChecked());
    EXPECT_EQ(-1, dialog->ParityTypeBox()->currentIndex());
    EXPECT_EQ(-1, dialog->StopBitsBox()->currentIndex());
    dialog->OkButton()->click();

    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(3, port.bParityCheck);
    EXPECT_EQ(5, port.ParityType);
    EXPECT_EQ(7, port.NumStopBits);
}

TEST_F(PortDialogTest, NextExchangeAfterOkTalksOverTheNewDevice) {
    SimUnit other{Quiet()};
    ASSERT_TRUE(other.StartPty());
    OpenPort();
    const auto firstBefore = unit.Requests();

    auto dialog = Dialog();
    dialog->DeviceBox()->setEditText(other.DevicePath());
    dialog->OkButton()->click();
    EXPECT_FALSE(port.IsOpen());
    // OK alone sends nothing; the new unit gets its first request from the exchange below.
    EXPECT_EQ(0u, other.Requests());

    EXPECT_TRUE(Exchange(link));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(1u, other.Requests());
    EXPECT_EQ(firstBefore, unit.Requests());
    EXPECT_TRUE(port.DiagnosticText().contains("Success Init RS232"));
}

TEST_F(PortDialogTest, NewSpeedReopensTheSameDeviceAtTheNextExchange) {
    OpenPort();
    auto dialog = Dialog();
    dialog->BaudRateEdit()->setText("57600");
    dialog->OkButton()->click();
    ASSERT_FALSE(port.IsOpen());

    // The count is taken after OK. Exactly one more request afterwards shows that reopening sends
    // none of its own.
    const auto before = unit.Requests();
    EXPECT_TRUE(Exchange(link));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(before + 1, unit.Requests());
    EXPECT_TRUE(port.DiagnosticText().contains("BaudRate=57600"))
        << port.DiagnosticText().toStdString();
}

TEST_F(PortDialogTest, ClosePortClosesAtOnceAndTheNextExchangeReopens) {
    OpenPort();
    auto dialog = Dialog();
    dialog->ClosePortButton()->click();
    EXPECT_FALSE(port.IsOpen());
    // The port was closed at the click, which is not one of the edits that Cancel gives up.
    dialog->CancelButton()->click();

    EXPECT_TRUE(Exchange(link));
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(PortDialogTest, ShowsHowTheLastOpeningWentReadOnly) {
    port.DeviceName = "/nonexistent/ttyUSB9";
    EXPECT_FALSE(Exchange(link));
    auto dialog = Dialog();
    QPlainTextEdit* view = dialog->DiagnosticView();
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(port.DiagnosticText(), view->toPlainText());
    EXPECT_TRUE(view->toPlainText().contains("Error Init Com Port /nonexistent/ttyUSB9"));
}

// In the program the link thread owns the port: the dialog reads the last
// opening and changes the settings through jobs, between two exchanges.
TEST_F(PortDialogTest, ThroughTheLinkThreadThePortChangesBetweenExchanges) {
    port.DeviceName = "/nonexistent/ttyUSB9";
    LinkThread jobs(link);
    // Starts as true so that false below proves that the job ran and its exchange failed.
    bool exchanged = true;
    jobs.Run(UnitJob{QString(), [&](BlockLink& l, JobProgress&) { exchanged = Exchange(l); }, {}});
    // Built while the first job may still be running: the dialog asks for the last opening through
    // the same thread, so its text is checked once the thread is idle.
    auto dialog = std::make_unique<PortDialog>(port, jobs, QStringList{"/dev/ttyS0"}, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    EXPECT_FALSE(exchanged);
    EXPECT_TRUE(dialog->DiagnosticView()->toPlainText().contains(
        "Error Init Com Port /nonexistent/ttyUSB9"));

    dialog->DeviceBox()->setEditText(unit.DevicePath());
    dialog->BaudRateEdit()->setText("57600");
    dialog->OkButton()->click();
    // Queued after the job with which OK changes the settings, so this exchange already uses the
    // new device and speed.
    jobs.Run(UnitJob{QString(), [&](BlockLink& l, JobProgress&) { exchanged = Exchange(l); }, {}});
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    // Ends the thread before the port is read here, so that these reads cannot meet a job still at
    // work.
    jobs.Shutdown();
    EXPECT_TRUE(exchanged);
    EXPECT_EQ(port.BaudRate, 57600);
    EXPECT_EQ(port.DeviceName, unit.DevicePath());
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(PortDialogTest, EmptyDeviceFieldNamesTheDeviceOfThePortNumber) {
    port.DeviceName.clear();
    port.ComPortNumber = 3;
    auto dialog = Dialog();
    // The name stays empty and the placeholder shows the device instead, numbered one below the
    // port: 3 gives ttyS2 and 12 gives ttyS11. It follows the port number field while it is
    // edited, without OK.
    EXPECT_EQ("", dialog->DeviceBox()->currentText().toStdString());
    EXPECT_EQ("/dev/ttyS2 (COM3)",
              dialog->DeviceBox()->lineEdit()->placeholderText().toStdString());
    dialog->PortNumberEdit()->setText("12");
    EXPECT_EQ("/dev/ttyS11 (COM12)",
              dialog->DeviceBox()->lineEdit()->placeholderText().toStdString());
    EXPECT_EQ(QStringList{"/dev/ttyS0"}, QStringList{dialog->DeviceBox()->itemText(0)});
}

TEST(SerialDeviceList, StableNamesFollowThePorts) {
    QTemporaryDir byId;
    // The target is no serial port, so the entry must be listed under the link's own name. Such
    // stable names come last.
    ASSERT_TRUE(QFile::link("/dev/null", byId.filePath("usb-Maker_Adapter_A1-if00-port0")));
    const QStringList devices = ListSerialDevices(byId.path());
    ASSERT_FALSE(devices.isEmpty());
    EXPECT_EQ(byId.filePath("usb-Maker_Adapter_A1-if00-port0"), devices.back());
    // The other entries depend on the machine, so just the form of their names is checked.
    for (const QString& device : devices.mid(0, devices.size() - 1))
        EXPECT_TRUE(IsListedPortName(device)) << device.toStdString();
}

TEST(SerialDeviceList, OnlyThePortKindsOfASerialLine) {
    // A known prefix must be followed by a number: ttyS has none and ttyUSBx has a letter. The
    // names tty0 and ttyAMA0 have a number but another prefix.
    const struct {
        const char* path;
        bool listed;
    } cases[] = {{"/dev/ttyS0", true},    {"/dev/ttyUSB12", true}, {"/dev/ttyACM0", true},
                 {"/dev/tty0", false},    {"/dev/ttyAMA0", false}, {"/dev/ttyS", false},
                 {"/dev/ttyUSBx", false}, {"/dev/pts/3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.listed, IsListedPortName(c.path)) << c.path;
}

}  // namespace
