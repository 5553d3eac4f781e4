#include "app/MenuKeys.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {
struct BarKey {
    const char* text;
    char latin;
};
// File, View and Help carry Latin mnemonics already.
constexpr BarKey kBarKeys[] = {
    {"&Установки", 'S'}, {"Ко&мментарий", 'K'}, {"&СбросДанных", 'R'},
    {"&Таймер", 'T'},    {"Test", 'E'},
};
}  // namespace

char MenuKeys::LatinKeyOf(const QString& barText) {
    for (const BarKey& key : kBarKeys) {
        if (barText == QString::fromUtf8(key.text))
            return key.latin;
    }
    return 0;
}

MenuKeys::MenuKeys(QMainWindow& window, const MainMenu& menu) : QObject(&window) {
    if (QAction* exit = menu.Action(cmd::kExit))
        exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    if (QAction* about = menu.Action(cmd::kAbout))
        about->setShortcut(QKeySequence(Qt::Key_F1));
    // Shortcuts of the window, so that they work while the menu bar's own
    // mnemonics need another layout.
    if (QAction* mark = menu.Action(cmd::kMark))
        mark->setShortcut(QKeySequence(Qt::Key_M));
    window.addAction(menu.Action(cmd::kExit));
    window.addAction(menu.Action(cmd::kMark));
    window.addAction(menu.Action(cmd::kAbout));

    QMenuBar* bar = window.menuBar();
    for (QAction* item : bar->actions()) {
        const char latin = LatinKeyOf(item->text());
        if (latin == 0)
            continue;
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(latin)), &window);
        connect(shortcut, &QShortcut::activated, item, [bar, item] {
            if (item->menu())
                bar->setActiveAction(item);  // opens the menu
            else
                item->trigger();
        });
    }
}
