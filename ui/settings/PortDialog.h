#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class Rs232Port;
class UnitJobRunner;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Установка параметров": the serial port's line settings, its device, the
// "Enable Messages" option, and how the last opening went. "Enable Messages"
// is kept and stored with the port but shows no box: the port opens on
// demand, again at every exchange while the unit is away, so the text of its
// last opening is shown here instead.
class PortDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 32;
    static constexpr int kMinBaud = 2400;
    static constexpr int kMaxBaud = 115200;

    // Copies the port's settings into its fields and shows them. `devices`
    // fills the device list; by default the serial devices present.
    PortDialog(Rs232Port& port, const QStringList& devices, QWidget* parent);
    // The port is read and changed only through jobs of `jobs`, on the thread
    // where the link uses it.
    PortDialog(Rs232Port& port, UnitJobRunner& jobs, QWidget* parent);
    PortDialog(Rs232Port& port, UnitJobRunner& jobs, const QStringList& devices, QWidget* parent);

    // OK: checks the two numbers, then hands the settings to the port. A
    // change of a line setting or of the device marks the port not open, so
    // that the next exchange reopens it; "Enable Messages" is taken in any case.
    void accept() override;

    // The dialog's fields, as the port has them until OK takes the controls.
    int ComPortNumber;
    int BaudRate;
    int bParityCheck;
    int ParityType;
    int NumStopBits;
    int EnbMsg;
    QString DeviceName;

    QLineEdit* PortNumberEdit() const { return portNumber_; }
    QLineEdit* BaudRateEdit() const { return baudRate_; }
    QCheckBox* ParityCheckBox() const { return parityCheck_; }
    QComboBox* ParityTypeBox() const { return parityType_; }
    QComboBox* StopBitsBox() const { return stopBits_; }
    QCheckBox* EnableMessagesBox() const { return enableMessages_; }
    QComboBox* DeviceBox() const { return device_; }
    QPushButton* ClosePortButton() const { return closePort_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPlainTextEdit* DiagnosticView() const { return diagnostic_; }

private:
    PortDialog(Rs232Port& port, UnitJobRunner* jobs, const QStringList& devices, QWidget* parent);
    void Build(const QStringList& devices);
    void ShowFields();
    // Reads the controls into the fields; false (fields unchanged) when a
    // number is refused: the operator has been told and the field has the focus.
    bool TakeControls();
    bool TakeNumber(QLineEdit* edit, int min, int max, int& field);
    void ShowDiagnostic();
    void ShowDiagnosticText(const QString& text);
    // Runs `change` on the port where the link uses it.
    void ChangePort(std::function<void(Rs232Port&)> change);

    Rs232Port& port_;
    UnitJobRunner* jobs_ = nullptr;
    QLineEdit* portNumber_ = nullptr;
    QLineEdit* baudRate_ = nullptr;
    QCheckBox* parityCheck_ = nullptr;
    QComboBox* parityType_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    QComboBox* device_ = nullptr;
    QCheckBox* enableMessages_ = nullptr;
    QPushButton* closePort_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPlainTextEdit* diagnostic_ = nullptr;
};
