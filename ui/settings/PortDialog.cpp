#include "ui/settings/PortDialog.h"

#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "link/Rs232Port.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/settings/SerialDeviceList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {
constexpr int kDiagnosticLines = 7;
constexpr int kDiagnosticColumns = 60;
}  // namespace

PortDialog::PortDialog(Rs232Port& port, const QStringList& devices, QWidget* parent)
    : PortDialog(port, nullptr, devices, parent) {}

PortDialog::PortDialog(Rs232Port& port, UnitJobRunner& jobs, QWidget* parent)
    : PortDialog(port, &jobs, ListSerialDevices(), parent) {}

PortDialog::PortDialog(Rs232Port& port, UnitJobRunner& jobs, const QStringList& devices,
                       QWidget* parent)
    : PortDialog(port, &jobs, devices, parent) {}

PortDialog::PortDialog(Rs232Port& port, UnitJobRunner* jobs, const QStringList& devices,
                       QWidget* parent)
    : QDialog(parent),
      ComPortNumber(port.ComPortNumber),
      BaudRate(port.BaudRate),
      bParityCheck(port.bParityCheck),
      ParityType(port.ParityType),
      NumStopBits(port.NumStopBits),
      EnbMsg(port.EnbMsg),
      DeviceName(port.DeviceName),
      port_(port),
      jobs_(jobs) {
    setWindowTitle(tr("Установка параметров"));
    setModal(true);
    Build(devices);
    ShowFields();
    ShowDiagnostic();
}

void PortDialog::Build(const QStringList& devices) {
    auto* group = new QGroupBox(QStringLiteral("ComPort Settings"), this);
    auto* form = new QFormLayout(group);

    portNumber_ = new QLineEdit(group);
    portNumber_->setObjectName(QStringLiteral("comPortNumber"));
    form->addRow(QStringLiteral("ComPortNumber (1..32)"), portNumber_);

    baudRate_ = new QLineEdit(group);
    baudRate_->setObjectName(QStringLiteral("baudRate"));
    form->addRow(QStringLiteral("Baud Rate [9600]"), baudRate_);

    parityCheck_ = new QCheckBox(QStringLiteral("ParityCheck"), group);
    form->addRow(parityCheck_);

    parityType_ = new QComboBox(group);
    parityType_->addItems(
        {QStringLiteral("EVENPARITY"), QStringLiteral("ODDPARITY"), QStringLiteral("NOPARITY")});
    form->addRow(QStringLiteral("Parity Type"), parityType_);

    stopBits_ = new QComboBox(group);
    stopBits_->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    form->addRow(QStringLiteral("StopBits"), stopBits_);

    device_ = new QComboBox(group);
    device_->setObjectName(QStringLiteral("deviceName"));
    device_->setEditable(true);
    device_->setInsertPolicy(QComboBox::NoInsert);
    device_->addItems(devices);
    device_->setMinimumContentsLength(24);
    form->addRow(QStringLiteral("Device"), device_);
    // Empty means the device of the port number; the hint names it.
    auto showMapping = [this] {
        bool ok = false;
        const int n = portNumber_->text().trimmed().toInt(&ok);
        device_->lineEdit()->setPlaceholderText(
            ok ? QStringLiteral("/dev/ttyS%1 (COM%2)").arg(n - 1).arg(n) : QString());
    };
    connect(portNumber_, &QLineEdit::textChanged, this, showMapping);

    enableMessages_ = new QCheckBox(QStringLiteral("Enable Messages"), this);
    closePort_ = new QPushButton(QStringLiteral("Close ComPort"), this);
    closePort_->setAutoDefault(false);
    connect(closePort_, &QPushButton::clicked, this, [this] {
        ChangePort([](Rs232Port& port) { port.Close(); });
        ShowDiagnostic();
    });

    auto* diagnosticLabel = new QLabel(QStringLiteral("Last opening"), this);
    diagnostic_ = new QPlainTextEdit(this);
    diagnostic_->setObjectName(QStringLiteral("diagnostic"));
    diagnosticLabel->setBuddy(diagnostic_);
    diagnostic_->setAccessibleName(diagnosticLabel->text());
    diagnostic_->setReadOnly(true);
    diagnostic_->setLineWrapMode(QPlainTextEdit::NoWrap);
    diagnostic_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    diagnostic_->setMinimumWidth(diagnostic_->fontMetrics().horizontalAdvance(
                                     QString(kDiagnosticColumns, QLatin1Char('x'))) +
                                 2 * diagnostic_->frameWidth() + 8);
    diagnostic_->setFixedHeight(diagnostic_->fontMetrics().lineSpacing() * kDiagnosticLines +
                                2 * diagnostic_->frameWidth() + 8);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &PortDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &PortDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(enableMessages_);
    options->addStretch(1);
    options->addWidget(closePort_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(options);
    if (!port_.DeviceOverride.isEmpty()) {
        auto* note = new QLabel(
            QStringLiteral("This run uses %1, given at start.").arg(port_.DeviceOverride), this);
        note->setObjectName(QStringLiteral("overrideNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addWidget(diagnosticLabel);
    layout->addWidget(diagnostic_);
    layout->addLayout(buttons);
}

void PortDialog::ShowFields() {
    portNumber_->setText(QString::number(ComPortNumber));
    baudRate_->setText(QString::number(BaudRate));
    parityCheck_->setChecked((bParityCheck & 1) != 0);
    // A value outside a list (from the settings store) shows no selection and
    // stays as it is unless another item is chosen.
    parityType_->setCurrentIndex(ParityType >= 0 && ParityType < parityType_->count() ? ParityType
                                                                                      : -1);
    stopBits_->setCurrentIndex(NumStopBits >= 0 && NumStopBits < stopBits_->count() ? NumStopBits
                                                                                    : -1);
    enableMessages_->setChecked(EnbMsg != 0);
    device_->setCurrentIndex(-1);
    device_->setEditText(DeviceName);
}

void PortDialog::ChangePort(std::function<void(Rs232Port&)> change) {
    if (!jobs_) {
        change(port_);
        return;
    }
    UnitJob job;
    job.title = windowTitle();
    job.work = [port = &port_, change = std::move(change)](BlockLink&, JobProgress&) {
        change(*port);
    };
    jobs_->Run(std::move(job));
}

void PortDialog::ShowDiagnostic() {
    if (!jobs_) {
        ShowDiagnosticText(port_.DiagnosticText());
        return;
    }
    auto text = std::make_shared<QString>();
    UnitJob job;
    job.title = windowTitle();
    job.work = [port = &port_, text](BlockLink&, JobProgress&) { *text = port->DiagnosticText(); };
    job.done = [dialog = QPointer<PortDialog>(this), text] {
        if (dialog)
            dialog->ShowDiagnosticText(*text);
    };
    jobs_->Run(std::move(job));
}

void PortDialog::ShowDiagnosticText(const QString& text) {
    diagnostic_->setPlainText(
        text.isEmpty() ? QStringLiteral("The port has not been opened in this run.") : text);
}

bool PortDialog::TakeNumber(QLineEdit* edit, int min, int max, int& field) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    QString refusal;
    if (!ok) {
        refusal = QStringLiteral("Please enter an integer.");
    } else if (value < min || value > max) {
        refusal = QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
    }
    if (!refusal.isEmpty()) {
        OperatorDialogs::Current().Message(this, refusal);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    field = value;
    return true;
}

bool PortDialog::TakeControls() {
    int number = ComPortNumber;
    int baud = BaudRate;
    if (!TakeNumber(portNumber_, kMinPort, kMaxPort, number))
        return false;
    if (!TakeNumber(baudRate_, kMinBaud, kMaxBaud, baud))
        return false;
    ComPortNumber = number;
    BaudRate = baud;
    if (parityCheck_->isChecked() != ((bParityCheck & 1) != 0))
        bParityCheck = parityCheck_->isChecked() ? 1 : 0;
    if (parityType_->currentIndex() >= 0)
        ParityType = parityType_->currentIndex();
    if (stopBits_->currentIndex() >= 0)
        NumStopBits = stopBits_->currentIndex();
    if (enableMessages_->isChecked() != (EnbMsg != 0))
        EnbMsg = enableMessages_->isChecked() ? 1 : 0;
    DeviceName = device_->currentText().trimmed();
    return true;
}

void PortDialog::accept() {
    if (!TakeControls())
        return;
    const bool lineChanged = ComPortNumber != port_.ComPortNumber || BaudRate != port_.BaudRate ||
                             bParityCheck != port_.bParityCheck || ParityType != port_.ParityType ||
                             NumStopBits != port_.NumStopBits || DeviceName != port_.DeviceName;
    ChangePort([lineChanged, number = ComPortNumber, baud = BaudRate, parityCheck = bParityCheck,
                parity = ParityType, stopBits = NumStopBits, device = DeviceName,
                messages = EnbMsg](Rs232Port& port) {
        if (lineChanged) {
            port.ComPortNumber = number;
            port.BaudRate = baud;
            port.bParityCheck = parityCheck;
            port.ParityType = parity;
            port.NumStopBits = stopBits;
            port.DeviceName = device;
            port.ClearOpenFlag();
        }
        port.EnbMsg = messages;
    });
    QDialog::accept();
}
