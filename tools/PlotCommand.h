#pragma once

struct CtlArguments;

// korvelctl plot: the last run of a data log drawn as the graph view draws
// it, with the program's graphs and colours, into a PNG picture, without the
// unit and without a window. Needs a QGuiApplication (the offscreen platform
// does) for the labels' fonts. Skipped lines are reported on stderr with their
// numbers. Returns the exit status: 1 when the log cannot be read or the
// picture cannot be written. Nothing is written to the settings store.
int RunPlot(const CtlArguments& arguments);
