/*
 * Collects the parts of a help text as blocks in call order and lays them out only when ToString
 * runs. Paragraphs and sections are turned into finished text when added, while tables keep their
 * rows, because the column of their descriptions depends on the terms of every table. The adding
 * methods return the object itself, so calls can be chained.
 */
#include "platform/CommandLineHelp.h"

#include <algorithm>

namespace {

constexpr qsizetype kLineWidth = 79;
constexpr qsizetype kIndent = 2;
constexpr qsizetype kWidestTerm = 24;
constexpr qsizetype kColumnGap = 2;

// One-letter names get one dash and longer ones two: names p and port with the value name DEVICE
// give "-p, --port DEVICE".
QString Term(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString term = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        term += QLatin1Char(' ') + option.valueName();
    return term;
}

QStringList Wrapped(const QString& text, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the joining space. A word longer than the width is not cut but gets a line
        // of its own, and the check for an empty line keeps a blank one from preceding it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString Indented(const QString& body) {
    QString text;
    for (const QString& line : body.split(QLatin1Char('\n'))) {
        // Blank lines stay free of trailing spaces.
        if (!line.isEmpty())
            text += QString(kIndent, QLatin1Char(' ')) + line;
        text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace

CommandLineHelp::CommandLineHelp(QString program, QStringList usages, QString usageWord)
    : program_(std::move(program)), usages_(std::move(usages)), usageWord_(std::move(usageWord)) {}

CommandLineHelp& CommandLineHelp::Text(const QString& paragraph) {
    blocks_ << Block{{}, paragraph.trimmed() + QLatin1Char('\n'), {}};
    return *this;
}

CommandLineHelp& CommandLineHelp::Section(const QString& title, const QString& body) {
    // The title goes into the text and the block's own title stays empty, since ToString renders
    // rows only for a block with a title.
    blocks_ << Block{{}, title + QStringLiteral(":\n") + Indented(body.trimmed()), {}};
    return *this;
}

CommandLineHelp& CommandLineHelp::Options(const QString& title,
                                          const QList<QCommandLineOption>& options) {
    QList<Row> rows;
    for (const QCommandLineOption& option : options) {
        if (!(option.flags() & QCommandLineOption::HiddenFromHelp))
            rows << Row{Term(option), option.description()};
    }
    return Table(title, rows);
}

CommandLineHelp& CommandLineHelp::Table(const QString& title, const QList<Row>& rows) {
    blocks_ << Block{title, {}, rows};
    return *this;
}

QString CommandLineHelp::ToString() const {
    QString text;
    for (qsizetype i = 0; i < usages_.size(); ++i) {
        // Later usage lines are padded by the length of the usage word, six spaces for "Usage:",
        // so that the program names line up.
        text += (i == 0 ? usageWord_ : QString(usageWord_.size(), QLatin1Char(' '))) +
                QLatin1Char(' ') + program_ + QLatin1Char(' ') + usages_[i] + QLatin1Char('\n');
    }
    const qsizetype column = DescriptionColumn();
    for (const Block& block : blocks_)
        text += QLatin1Char('\n') + (block.title.isEmpty() ? block.text : Rendered(block, column));
    return text;
}

// Where the descriptions of all tables start: after the widest term, unless
// that is too wide; a wider term stands on a line of its own.
qsizetype CommandLineHelp::DescriptionColumn() const {
    // Stays 0 when no term fits, which puts the descriptions at column 4; the highest column is 2
    // + 24 + 2 = 28.
    qsizetype termWidth = 0;
    for (const Block& block : blocks_) {
        for (const Row& row : block.rows) {
            if (row.term.size() <= kWidestTerm)
                termWidth = std::max(termWidth, row.term.size());
        }
    }
    return kIndent + termWidth + kColumnGap;
}

QString CommandLineHelp::Rendered(const Block& table, qsizetype column) {
    QString text = table.title + QStringLiteral(":\n");
    for (const Row& row : table.rows) {
        QString line = QString(kIndent, QLatin1Char(' ')) + row.term;
        // True only for terms over kWidestTerm: one of 30 characters needs 34 columns, more than
        // 28. The cleared line then pads the description's first part like its later ones.
        if (line.size() + kColumnGap > column) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        const QStringList description = Wrapped(row.description, kLineWidth - column);
        for (const QString& part : description) {
            text += line.leftJustified(column, QLatin1Char(' ')) + part + QLatin1Char('\n');
            line.clear();
        }
        // A term without a description is still printed, unless it already went out on its own
        // line above.
        if (description.isEmpty() && !line.isEmpty())
            text += line + QLatin1Char('\n');
    }
    return text;
}
