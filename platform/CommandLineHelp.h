#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// The --help text of the project's programs, all in one shape: the usage
// lines, a description, the options, then the program's own tables (its
// commands, say) and notes. The tables of one text share their columns.
class CommandLineHelp {
public:
    struct Row {
        QString term;         // "--port DEVICE", "read-settings FILE"
        QString description;  // wrapped to the width of the text
    };

    // `usages` without the program name: "[--port DEVICE] COMMAND ...";
    // `usageWord` begins the first of them.
    CommandLineHelp(QString program, QStringList usages,
                    QString usageWord = QStringLiteral("Usage:"));

    // A paragraph, kept as it is written (lines up to 79 characters).
    CommandLineHelp& Text(const QString& paragraph);
    // "Title:" and `body` indented under it, its lines kept as written.
    CommandLineHelp& Section(const QString& title, const QString& body);
    // "Title:" and the options; those hidden from help are left out.
    CommandLineHelp& Options(const QString& title, const QList<QCommandLineOption>& options);
    CommandLineHelp& Table(const QString& title, const QList<Row>& rows);

    QString ToString() const;

private:
    struct Block {
        QString title;  // empty for a paragraph
        QString text;
        QList<Row> rows;
    };

    qsizetype DescriptionColumn() const;
    static QString Rendered(const Block& table, qsizetype column);

    QString program_;
    QStringList usages_;
    QString usageWord_;
    QList<Block> blocks_;
};
