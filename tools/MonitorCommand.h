#pragma once

class CBlockLink;
class QString;
class CKorDoc;
class SettingsStore;
struct CtlArguments;

// korvelctl monitor: the program's monitoring cycle driven by a steady clock,
// one tick per --tick-ms, until the count or the time is reached or the run
// is interrupted (SIGINT, SIGTERM). A header line names the columns before
// the first sample; failed periods name `device`. Returns the exit status.
int RunMonitor(const CtlArguments& arguments, CKorDoc& doc, CBlockLink& link, SettingsStore& store,
               const QString& device);
