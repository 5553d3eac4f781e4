#pragma once

class BlockLink;
class QString;
class Document;
class ConsoleMonitor;
class ParamTable;
class SettingsStore;
struct CtlArguments;

// What a command built on monitor adds after each tick (serve publishes the
// state and passes on remote stops).
class MonitorHooks {
public:
    virtual ~MonitorHooks() = default;
    // Once the options and files were found usable and the log is open,
    // before the first tick: an exit status other than 0 ends the run.
    virtual int Begin() { return 0; }
    virtual void AfterTick(const ParamTable& table, const ConsoleMonitor& console) = 0;
    // Whether a unit that is not answering when the run ends fails it.
    virtual bool SilentUnitFails() const { return true; }
};

// korvelctl monitor: the program's monitoring cycle driven by a steady clock,
// one tick per --tick-ms, until the count or the time is reached or the run
// is interrupted (SIGINT, SIGTERM). A header line names the columns before
// the first sample; failed periods name `device`. Returns the exit status.
int RunMonitor(const CtlArguments& arguments, Document& doc, BlockLink& link, SettingsStore& store,
               const QString& device, MonitorHooks* hooks = nullptr);
