#include "app/KorApp.h"
#include "app/RunOptions.h"
#include "app/SimDemoUnit.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>

namespace {
bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h" || arg == "-?" || arg == "--help-all")
            return true;
    }
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    // The help needs no display.
    if (AsksForHelp(argc, argv)) {
        QCoreApplication core(argc, argv);
        const RunOptions::Parsed parsed = RunOptions::Parse(QCoreApplication::arguments());
        std::fputs(qPrintable(parsed.text),
                   parsed.outcome == RunOptions::Outcome::Error ? stderr : stdout);
        if (parsed.outcome == RunOptions::Outcome::Error)
            std::fputs("\n", stderr);
        return parsed.outcome == RunOptions::Outcome::Error ? 2 : 0;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));

    const RunOptions::Parsed parsed = RunOptions::Parse(QApplication::arguments());
    if (parsed.outcome == RunOptions::Outcome::ShowHelp) {
        std::fputs(qPrintable(parsed.text), stdout);
        return 0;
    }
    if (parsed.outcome == RunOptions::Outcome::Error) {
        std::fprintf(stderr, "korvel: %s\n", qPrintable(parsed.text));
        return 2;
    }

    CKorApp app(parsed.options, MakeSimDemoUnit);
    if (!app.InitInstance()) {
        QString text = app.StartError();
        if (text.isEmpty())
            text = QStringLiteral("Failed to create empty document.");
        std::fprintf(stderr, "korvel: %s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("Korvel"), text);
        return 1;
    }
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
