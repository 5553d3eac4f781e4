#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run. None of it is ever stored.
struct RunOptions {
    QString fileName;      // names the document only; the file is not read
    QString port;          // serial device to use instead of the stored one
    bool demo = false;     // run the simulated unit inside the program and use it
    bool monitor = false;  // start with the monitoring on
    QString language;      // "en" or "ru" from --lang; empty: the locale decides

    enum class Outcome { Run, ShowHelp, Error };
    struct Parsed;
    // Parses `arguments` (program name first).
    static Parsed Parse(const QStringList& arguments);
    // The name that messages on the terminal start with.
    static QString Program();
};

struct RunOptions::Parsed {
    Outcome outcome = Outcome::Run;
    RunOptions options;
    QString text;  // the help text or the error message
};
