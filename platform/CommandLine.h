#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// Reads the arguments of one of the project's programs with QCommandLineParser
// and words its usage errors the same way for all of them ("unknown option
// --x", "--port needs a value"). Knows -h, --help (and -?, --help-all).
// Parsing touches nothing but its arguments.
class CommandLine {
public:
    static constexpr int kUsageErrorExit = 2;

    CommandLine();

    // How the usage errors are worded; %1 is the option as it was typed.
    struct Wording {
        QString unknownOption = QStringLiteral("unknown option %1");
        QString needsValue = QStringLiteral("%1 needs a value");
        QString takesNoValue = QStringLiteral("%1 takes no value");
    };
    // Words the errors of the next Parse so (a program's own language).
    void SetWording(const Wording& wording) { wording_ = wording; }

    void AddOption(const QCommandLineOption& option);
    void AddOptions(const QList<QCommandLineOption>& options);
    // Everything from the first positional argument on stays positional, so
    // that a command word can bring options of its own.
    void StopAtFirstPositional();

    // `arguments` start with the program name. False on a usage error.
    bool Parse(const QStringList& arguments);
    const QString& Error() const { return error_; }

    bool HelpAsked() const;
    bool VersionAsked() const;
    bool IsSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QString Value(const QCommandLineOption& option) const { return parser_.value(option); }
    // Each value of an option given more than once, in order.
    QStringList Values(const QCommandLineOption& option) const { return parser_.values(option); }
    QStringList Positional() const { return parser_.positionalArguments(); }

    // -h, --help as the help lists it, described so.
    static QCommandLineOption HelpOption(
        const QString& description = QStringLiteral("show this help and exit"));
    // --version as the help lists it, described so.
    static QCommandLineOption VersionOption(
        const QString& description = QStringLiteral("show the program's version and exit"));

    // The help on standard output; returns the exit status 0.
    static int PrintHelp(const QString& text);
    // "program VERSION" on standard output; returns the exit status 0.
    static int PrintVersion(const QString& program);
    static QString VersionText(const QString& program);
    // "program: message" and a pointer to --help on standard error; returns
    // kUsageErrorExit.
    static int PrintUsageError(const QString& program, const QString& message);

private:
    QString ErrorOf(const QStringList& arguments) const;
    QString UnknownOption(const QStringList& arguments) const;
    const QCommandLineOption* Find(const QString& name) const;

    QCommandLineParser parser_;
    QList<QCommandLineOption> options_;
    QString error_;
    Wording wording_;
    bool stopAtFirstPositional_ = false;
};
