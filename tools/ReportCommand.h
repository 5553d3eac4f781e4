#pragma once

struct CtlArguments;

// korvelctl report: for a data log, the report of one of its runs (--run,
// else the run a review shows) as PDF or HTML, with the marks and comments
// of --comments and the reference run of --reference; for a folder, the
// table of all runs of its logs as CSV or HTML. Needs a QGuiApplication for
// the graph's labels. Returns the exit status: 1 when a file cannot be read
// or the output cannot be written. Nothing is written to the settings store.
int RunReportCommand(const CtlArguments& arguments);
