// korvelctl: the controller unit from the command line, for scripts, backups
// and unattended logging. The same core as the program, without widgets.

#include "engine/SettingsCommands.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/KorDoc.h"
#include "platform/CommandLine.h"
#include "platform/SettingsStore.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/ExportCommand.h"
#include "tools/MonitorCommand.h"
#include "tools/PlotCommand.h"
#include "tools/ServeCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <memory>
#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

int Report(const CommandResult& result) {
    for (const QString& message : result.messages)
        console::Err(message);
    return result.ok ? kOk : kFailed;
}

// A line speed given for this run is used, never stored: the port writes its
// settings back when it goes, so the stored speed is put back first.
class BaudOverride {
public:
    BaudOverride(CRs232Port& port, std::optional<int> baud) : port_(port), stored_(port.BaudRate) {
        if (baud)
            port_.BaudRate = *baud;
    }
    ~BaudOverride() { port_.BaudRate = stored_; }

    BaudOverride(const BaudOverride&) = delete;
    BaudOverride& operator=(const BaudOverride&) = delete;

private:
    CRs232Port& port_;
    int stored_;
};

int RunCommand(const CtlArguments& a, SettingsStore& store, CBlockLink& link) {
    CKorDoc doc(store);
    CSettingsCommands commands(doc, link, store);

    switch (a.command) {
        case CtlArguments::Command::Help:
        case CtlArguments::Command::ProgramVersion:
        case CtlArguments::Command::Export:
        case CtlArguments::Command::Plot:
            break;  // answered in main, before the store or the port is touched
        case CtlArguments::Command::Version: {
            const CommandResult result = commands.ReadFirmwareVersion();
            if (!result.ok)
                return Report(result);
            for (const QString& text : result.messages)
                console::Out(text);
            return kOk;
        }
        case CtlArguments::Command::ReadSettings: {
            const CommandResult read = commands.ReadAllSettings();
            if (!read.ok)
                return Report(read);
            return Report(commands.SaveToFile(a.file));
        }
        case CtlArguments::Command::WriteSettings: {
            const CommandResult load = commands.LoadFromFile(a.file);
            if (!load.ok)
                return Report(load);
            return Report(commands.WriteAllSettings());
        }
        case CtlArguments::Command::Commit:
            return Report(commands.CommitEeprom());
        case CtlArguments::Command::ClearStop:
            if (link.WriteState(0x00, 0x01))
                return kOk;
            console::Err(QStringLiteral("Error Write to block"));
            return kFailed;
        case CtlArguments::Command::Monitor:
            return RunMonitor(a, doc, link, store);
        case CtlArguments::Command::Serve:
            return RunServe(a, doc, link, store);
    }
    return kFailed;
}

int Run(const CtlArguments& a) {
    SettingsStore store;
    CRs232Port port(store);
    if (!a.port.isEmpty())
        port.DeviceOverride = a.port;
    BaudOverride baud(port, a.baud);
    CBlockLink link(port);
    const int status = RunCommand(a, store, link);
    // The unit's messages alone do not tell that the line itself cannot work.
    if (status != kOk && !port.FailureReason().isEmpty())
        console::Err(QStringLiteral("korvelctl: ") + port.FailureReason());
    return status;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Only plot needs fonts, which need a QGuiApplication; it gets the offscreen
// platform, so that it runs without a display.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool plot) {
    if (plot) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const CtlArguments::Parsed parsed = CtlArguments::Parse(ArgumentsOf(argc, argv));
    const std::unique_ptr<QCoreApplication> app = MakeApplication(
        argc, argv, parsed.ok && parsed.arguments.command == CtlArguments::Command::Plot);
    if (!parsed.ok)
        return CommandLine::PrintUsageError(CtlArguments::Program(), parsed.error);
    if (parsed.arguments.command == CtlArguments::Command::Help)
        return CommandLine::PrintHelp(CtlArguments::HelpText());
    if (parsed.arguments.command == CtlArguments::Command::ProgramVersion)
        return CommandLine::PrintVersion(CtlArguments::Program());
    if (parsed.arguments.command == CtlArguments::Command::Export)
        return RunExport(parsed.arguments);
    if (parsed.arguments.command == CtlArguments::Command::Plot)
        return RunPlot(parsed.arguments);
    return Run(parsed.arguments);
}
