#include "platform/CommandLine.h"

#include "platform/Version.h"

#include <QByteArray>

#include <cstdio>

namespace {

const QString kEndOfOptions = QStringLiteral("--");

QCommandLineOption HiddenHelpOption() {
    QCommandLineOption option(QStringList{QStringLiteral("?"), QStringLiteral("help-all")},
                              QStringLiteral("show this help and exit"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// A lone "-" counts as a positional word. "--" passes this test, so callers check for
// kEndOfOptions first.
bool IsOptionWord(const QString& word) {
    return word.size() > 1 && word.startsWith(QLatin1Char('-'));
}

// "--port=x" -> "--port"; "-h" -> "-h".
QString TypedName(const QString& word) {
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    return eq > 0 ? word.left(eq) : word;
}

// "--port=x" -> "port"
QString BareName(const QString& word) {
    QString name = TypedName(word);
    // Takes off two dashes or one, so "--demo" and "-demo" give the same name, in line with the
    // parser's long option mode.
    name.remove(0, name.startsWith(kEndOfOptions) ? 2 : 1);
    return name;
}

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

CommandLine::CommandLine() {
    // One word is one option: "-demo" is --demo, never -d -e -m -o.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOption(HelpOption());
    AddOption(HiddenHelpOption());
    AddOption(VersionOption());
}

void CommandLine::AddOption(const QCommandLineOption& option) {
    parser_.addOption(option);
    // QCommandLineParser does not hand out its options, so this copy is what Find() searches when
    // an error has to be worded.
    options_ << option;
}

void CommandLine::AddOptions(const QList<QCommandLineOption>& options) {
    for (const QCommandLineOption& option : options)
        AddOption(option);
}

void CommandLine::StopAtFirstPositional() {
    // Kept besides the parser's own mode because ErrorOf() must stop at the same word.
    stopAtFirstPositional_ = true;
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

bool CommandLine::Parse(const QStringList& arguments) {
    // Cleared first, so that a successful parse leaves no message from an earlier one.
    error_.clear();
    if (parser_.parse(arguments))
        return true;
    error_ = ErrorOf(arguments);
    return false;
}

bool CommandLine::HelpAsked() const {
    return parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"));
}

bool CommandLine::VersionAsked() const {
    return parser_.isSet(QStringLiteral("version"));
}

QCommandLineOption CommandLine::VersionOption(const QString& description) {
    return QCommandLineOption(QStringLiteral("version"), description);
}

QString CommandLine::VersionText(const QString& program) {
    return program + QStringLiteral(" ") + QStringLiteral(KORVEL_VERSION) + QLatin1Char('\n');
}

int CommandLine::PrintVersion(const QString& program) {
    return PrintHelp(VersionText(program));
}

QCommandLineOption CommandLine::HelpOption(const QString& description) {
    return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                              description);
}

int CommandLine::PrintHelp(const QString& text) {
    // Adds the final newline if it is not there yet; VersionText() already ends with one.
    Write(stdout, text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'));
    return 0;
}

int CommandLine::PrintUsageError(const QString& program, const QString& message) {
    Write(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, message));
    return kUsageErrorExit;
}

// The pointer leads into options_, so it must not be kept across AddOption().
const QCommandLineOption* CommandLine::Find(const QString& name) const {
    for (const QCommandLineOption& option : options_) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

// QCommandLineParser names the fault in words of its own; these are ours.
QString CommandLine::ErrorOf(const QStringList& arguments) const {
    if (!parser_.unknownOptionNames().isEmpty())
        return UnknownOption(arguments);
    const QStringList words = arguments.mid(1);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == kEndOfOptions)
            break;
        if (!IsOptionWord(word) && stopAtFirstPositional_)
            break;
        const QCommandLineOption* option = IsOptionWord(word) ? Find(BareName(word)) : nullptr;
        if (!option)
            continue;
        const bool glued = word.contains(QLatin1Char('='));
        const bool takesValue = !option->valueName().isEmpty();
        if (!takesValue && glued)
            return wording_.takesNoValue.arg(TypedName(word));
        if (takesValue && !glued && ++i >= words.size())
            return wording_.needsValue.arg(word);
    }
    return parser_.errorText();
}

QString CommandLine::UnknownOption(const QStringList& arguments) const {
    const QString name = parser_.unknownOptionNames().constFirst();
    for (const QString& word : arguments.mid(1)) {
        if (word == kEndOfOptions)
            break;
        if (IsOptionWord(word) && BareName(word) == name)
            return wording_.unknownOption.arg(TypedName(word));
    }
    return wording_.unknownOption.arg(name);
}
