// korvelctl: the unit from the command line, for scripts, backups
// and unattended logging. The same core as the program, without widgets.

#include "engine/RecordCheck.h"
#include "engine/SettingsCommands.h"
#include "engine/WriteMarker.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/CommandLine.h"
#include "platform/SettingsStore.h"
#include "platform/Translations.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/ExportCommand.h"
#include "tools/MonitorCommand.h"
#include "tools/PlotCommand.h"
#include "tools/ReportCommand.h"
#include "tools/RuntimeFolder.h"
#include "tools/ServeCommand.h"
#include "tools/SettingsRecordFileReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>
#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

using Command = CtlArguments::Command;

// A line speed given for this run is used, never stored: the port writes its
// settings back when it goes, so the stored speed is put back first.
class BaudOverride {
public:
    BaudOverride(Rs232Port& port, std::optional<int> baud) : port_(port), stored_(port.BaudRate) {
        if (baud)
            port_.BaudRate = *baud;
    }
    ~BaudOverride() { port_.BaudRate = stored_; }

    BaudOverride(const BaudOverride&) = delete;
    BaudOverride& operator=(const BaudOverride&) = delete;

private:
    Rs232Port& port_;
    int stored_;
};

// The line a command talks over.
struct UnitLine {
    const Rs232Port& port;
    const BlockLink& link;
};

// What went wrong with the line comes first ("no such device"), then what the
// command could not do; every line names the device. A device that could not
// be opened is all there is to say: nothing was exchanged.
int ReportUnit(const CommandResult& result, const UnitLine& unit) {
    if (result.ok)
        return kOk;
    const QString device = unit.port.DevicePath();
    // The link knows a damaged frame; the port, the device that failed.
    const QString reason = unit.link.FailureReason();
    if (!reason.isEmpty())
        console::Err(reason.startsWith(device + QStringLiteral(": "))
                         ? reason
                         : device + QStringLiteral(": ") + reason);
    // The command never reached the unit: what it could not do says nothing more.
    if (unit.link.LineHeldByAnotherProgram() || (!reason.isEmpty() && !unit.port.IsOpen()))
        return kFailed;
    for (const QString& message : result.messages)
        console::Complain(device, message.trimmed());
    return kFailed;
}

void Done(const CtlArguments& a, const QString& line) {
    if (!a.quiet)
        console::Out(line);
}

int ShowVersion(SettingsCommands& commands, const Document& doc, const UnitLine& unit) {
    const CommandResult result = commands.ReadFirmwareVersion();
    if (!result.ok)
        return ReportUnit(result, unit);
    const int major = doc.Unit().Settings.FwVersionMajor;
    const int minor = doc.Unit().Settings.FwVersionMinor;
    console::Out(QStringLiteral("%1.%2").arg(major).arg(minor));
    if (major != 1 || minor != 2)
        console::Warn(unit.port.DevicePath(),
                      QCoreApplication::translate("korvelctl",
                                                  "эта программа работает с версией прошивки 1.2"));
    return kOk;
}

int ReadSettings(const CtlArguments& a, SettingsCommands& commands, const UnitLine& unit) {
    const CommandResult read = commands.ReadAllSettings();
    if (!read.ok)
        return ReportUnit(read, unit);
    if (commands.SaveToFile(a.file).ok) {
        Done(a, QCoreApplication::translate("korvelctl", "Установки блока на %1 сохранены в %2")
                    .arg(unit.port.DevicePath(), a.file));
        return kOk;
    }
    const QString reason = settings_record_file_reason::OfSave(a.file);
    QString words = QCoreApplication::translate("korvelctl", "не удаётся записать файл параметров");
    if (!reason.isEmpty())
        words += QStringLiteral(": ") + reason;
    console::Complain(a.file, words);
    return kFailed;
}

// An earlier write of the settings to this device that did not end is told
// before anything else, with how to write them again.
void TellInterruptedWrite(const WriteMarker& marker, const QString& device) {
    const std::optional<WriteMarker::Left> left = marker.Interrupted();
    if (!left)
        return;
    const QString again =
        left->source.isEmpty()
            ? QCoreApplication::translate("korvelctl",
                                          "запишите установки снова: korvelctl write-settings "
                                          "ФАЙЛ или из программы")
            : QCoreApplication::translate(
                  "korvelctl", "запишите их снова: korvelctl --port %1 write-settings %2")
                  .arg(device, left->source);
    console::Warn(device, WriteMarker::InterruptedText(*left) + QStringLiteral("; ") + again);
}

int WriteSettings(const CtlArguments& a, SettingsCommands& commands, const Document& doc,
                  const UnitLine& unit, WriteMarker& marker) {
    if (!commands.LoadFromFile(a.file).ok) {
        const QString reason = settings_record_file_reason::OfLoad(a.file);
        QString words =
            QCoreApplication::translate("korvelctl", "не удаётся прочитать файл параметров");
        if (!reason.isEmpty())
            words += QStringLiteral(": ") + reason;
        console::Complain(a.file, words);
        return kFailed;
    }
    // Values the unit must not take are the file's fault, not the line's.
    if (const std::optional<QString> refusal = record_check::WriteRefusal(doc.Unit().Settings)) {
        console::Complain(a.file, *refusal);
        return kFailed;
    }
    marker.SetSource(QFileInfo(a.file).absoluteFilePath());
    if (const int status = ReportUnit(commands.WriteAllSettings(), unit); status != kOk)
        return status;
    Done(a, QCoreApplication::translate("korvelctl", "Установки из %1 записаны в блок на %2")
                .arg(a.file, unit.port.DevicePath()));
    return kOk;
}

int RunCommand(const CtlArguments& a, SettingsStore& store, Rs232Port& port, BlockLink& link) {
    const UnitLine unit{port, link};
    Document doc(store);
    for (const QString& problem : doc.LoadProblems())
        console::Warn(QDir::toNativeSeparators(store.FilePath()), problem);
    SettingsCommands commands(doc.Unit(), link, store);
    WriteMarker marker(store.FilePath(), port.DevicePath());
    if (!a.testData)
        TellInterruptedWrite(marker, port.DevicePath());
    commands.SetWriteMarker(&marker);

    switch (a.command) {
        case Command::Help:
        case Command::ProgramVersion:
        case Command::Export:
        case Command::Plot:
        case Command::Report:
            break;  // answered in main, before the store or the port is touched
        case Command::Version:
            return ShowVersion(commands, doc, unit);
        case Command::ReadSettings:
            return ReadSettings(a, commands, unit);
        case Command::WriteSettings:
            return WriteSettings(a, commands, doc, unit, marker);
        case Command::Commit:
            if (const int status = ReportUnit(commands.CommitEeprom(), unit); status != kOk)
                return status;
            Done(a, QCoreApplication::translate("korvelctl", "Блок на %1 сохранил установки в ПЗУ")
                        .arg(port.DevicePath()));
            return kOk;
        case Command::ClearStop:
            if (const int status = ReportUnit(commands.ResetUnitStop(), unit); status != kOk)
                return status;
            Done(a, QCoreApplication::translate("korvelctl", "Останов блока на %1 сброшен")
                        .arg(port.DevicePath()));
            return kOk;
        case Command::Monitor:
            return RunMonitor(a, doc, link, store, port.DevicePath());
        case Command::Serve:
            return RunServe(a, doc, link, store, port.DevicePath());
    }
    return kFailed;
}

// A file of another size (a data log, say) is no settings record at all: its
// bytes are not to be read as settings. True when refused (and told so).
bool RefusedAsNoRecord(const CtlArguments& a) {
    const QFileInfo file(a.file);
    if (a.command != Command::WriteSettings || !file.isFile() ||
        file.size() == static_cast<qint64>(kBlockSettingsRecordSize))
        return false;
    console::Complain(a.file,
                      QCoreApplication::translate("korvelctl",
                                                  "не файл установок: в нём %1 байт, а в файле "
                                                  "установок %2")
                          .arg(file.size())
                          .arg(static_cast<qulonglong>(kBlockSettingsRecordSize)));
    return true;
}

// Whether the command talks to the unit (test data needs none).
bool NeedsUnit(const CtlArguments& a) {
    return !((a.command == Command::Monitor || a.command == Command::Serve) && a.testData);
}

int Run(const CtlArguments& a) {
    SettingsStore store;
    // No command of korvelctl changes a setting: the defaults of missing
    // values stay in memory, and an override is never stored.
    store.KeepFileUnchanged();
    if (!store.OpenProblem().isEmpty())
        console::Warn(QDir::toNativeSeparators(store.FilePath()), store.OpenProblem());
    Rs232Port port(store);
    if (!a.port.isEmpty())
        port.DeviceOverride = a.port;
    if (RefusedAsNoRecord(a))
        return kFailed;
    // No device to try: the one line that says what to do, before any other.
    if (NeedsUnit(a) && port.DeviceOverride.isEmpty() && port.DeviceName.isEmpty()) {
        console::Err(QCoreApplication::translate(
            "korvelctl", "не выбран порт: укажите --port DEVICE или выберите порт в программе"));
        return kFailed;
    }
    BaudOverride baud(port, a.baud);
    BlockLink link(port);
    return RunCommand(a, store, port, link);
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Only plot and report need fonts, which need a QGuiApplication; it gets the offscreen
// platform, so that it runs without a display.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool plot) {
    if (plot) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// korvelctl speaks English unless the locale chooses Russian, the language
// of its source texts.
void InstallLanguage(QCoreApplication& app) {
    const QString locale = translations::LocaleName(QProcessEnvironment::systemEnvironment());
    if (translations::IsLanguage(locale, "ru"))
        translations::InstallQtOwn("ru", app);
    else
        translations::InstallEnglish(app);
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList arguments = ArgumentsOf(argc, argv);
    const bool plot = [&] {
        const CtlArguments::Parsed first = CtlArguments::Parse(arguments);
        return first.ok && (first.arguments.command == Command::Plot ||
                            first.arguments.command == Command::Report);
    }();
    std::optional<RuntimeFolder> runtime;
    if (plot)
        runtime.emplace();
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, plot);
    InstallLanguage(*app);

    const CtlArguments::Parsed parsed = CtlArguments::Parse(arguments);
    if (!parsed.ok) {
        console::Err(parsed.error);
        console::Err(QCoreApplication::translate(
            "korvelctl", "подробнее: korvelctl --help или korvelctl КОМАНДА --help"));
        return CommandLine::kUsageErrorExit;
    }
    const CtlArguments& a = parsed.arguments;
    if (a.command == Command::Help)
        return CommandLine::PrintHelp(a.helpOf ? CtlArguments::HelpText(*a.helpOf)
                                               : CtlArguments::HelpText());
    if (a.command == Command::ProgramVersion)
        return CommandLine::PrintVersion(CtlArguments::Program());
    if (a.command == Command::Export)
        return RunExport(a);
    if (a.command == Command::Plot)
        return RunPlot(a);
    if (a.command == Command::Report)
        return RunReportCommand(a);
    return Run(a);
}
