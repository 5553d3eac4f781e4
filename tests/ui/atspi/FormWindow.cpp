// The control form in a window of its own, for an AT-SPI client to read.
// Prints, once the window is shown, one line per drop-down list: its label's
// text and its items, tab-separated; then runs until it is ended.

#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "ui/form/ControlForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

QLabel* BuddyOf(QComboBox* box) {
    for (QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label;
    }
    return nullptr;
}

void PrintLists(QWidget& window) {
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        const QLabel* label = BuddyOf(box);
        QStringList line{label ? label->text() : QString()};
        for (int i = 0; i < box->count(); ++i)
            line << box->itemText(i);
        std::printf("%s\n", line.join(QLatin1Char('\t')).toUtf8().constData());
    }
    std::printf("shown\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SettingsStore store;
    Document doc(store);
    ControlForm form(doc);
    form.setWindowTitle(QStringLiteral("Korvel form"));
    form.show();
    QTimer::singleShot(0, &form, [&form] { PrintLists(form); });
    return QApplication::exec();
}
