#pragma once

#include "tools/MqttArguments.h"

#include <QString>
#include <QStringList>

#include <optional>

// What one korvelctl run is asked to do.
struct CtlArguments {
    enum class Command {
        Help,
        ProgramVersion,
        Version,
        ReadSettings,
        WriteSettings,
        Commit,
        ClearStop,
        Monitor,
        Serve,
        Export,
        Plot,
        Report
    };

    Command command = Command::Help;
    QString port;             // empty: the device of the settings store
    std::optional<int> baud;  // this run only
    bool quiet = false;       // no line on success
    // The command whose help is asked for (COMMAND --help); empty: the whole help.
    std::optional<Command> helpOf;
    QString file;  // read-settings, write-settings; the log of export, plot and report

    // monitor
    std::optional<long long> count;
    std::optional<double> seconds;
    QString logFile;
    bool logAppend = false;  // --append: add to an existing log
    bool logForce = false;   // --force: replace an existing log
    bool testData = false;
    bool waitForLine = false;  // --wait: a line another program holds is tried again
    int tickMs = 1000;

    // serve
    QString httpAddress;  // the address, as QHostAddress writes it
    int httpPort = 0;
    QString tokenFile;
    QStringList allowedHosts;  // --allow-host, each time it is given
    QString tlsCert;
    QString tlsKey;
    MqttArguments mqtt;

    // export
    QString csvFile;  // "-": standard output

    // plot
    QString pngFile;
    std::optional<double> fromSeconds;  // after the run's start
    std::optional<double> toSeconds;
    int width = 1200;
    int height = 600;
    QList<int> graphs;           // graph numbers to draw; empty: every shown graph
    std::optional<int> current;  // the graph on top, with the value grid
    QString referenceFile;       // a data log drawn behind; empty for none
    double shiftSeconds = 0;     // of the reference
    QString commentsFile;        // its timed lines drawn as marks; empty for none
    bool rate = false;           // the rate traces of the temperatures
    bool legend = true;          // the title and the graphs' legend on the picture
    double rateWindow = 60.0;    // seconds

    // report (with commentsFile and referenceFile of plot, csvFile of export)
    std::optional<int> runNumber;  // from 1; none: the run a review shows
    QString pdfFile;
    QString htmlFile;

    struct Parsed;
    // Parses `arguments` (program name first).
    static Parsed Parse(const QStringList& arguments);
    static QString HelpText();
    // The help of one command: its usage, what it does, its options and the
    // global ones.
    static QString HelpText(Command command);
    // The name that messages on the terminal start with.
    static QString Program();
};

struct CtlArguments::Parsed {
    bool ok = false;
    CtlArguments arguments;
    QString error;  // for a usage error
};
