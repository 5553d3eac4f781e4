#pragma once

#include "sim/SimOptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of korvel-unit-sim.
struct SimCommandLine {
    bool help = false;
    bool version = false;
    bool pty = false;
    QString link;
    QString device;
    QString controlFifo;
    SimOptions options;

    // The arguments without the program name; none with `error` set when they
    // do not make sense.
    static std::optional<SimCommandLine> Parse(const QStringList& args, QString* error);
    static QString Usage();
    // The name that messages on the terminal start with.
    static QString Program();
};
