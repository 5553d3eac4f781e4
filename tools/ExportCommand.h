#pragma once

struct CtlArguments;

// korvelctl export: a data log as CSV, without the unit. Lines of the log
// that were skipped are reported on stderr with their numbers. Returns the
// exit status: 1 when the log cannot be read or the CSV cannot be written.
// Nothing is written to the settings store.
int RunExport(const CtlArguments& arguments);
