/*
 * Gives the menu commands extra keyboard routes and builds the text that lists them. The
 * constructor registers the commands' own shortcuts with the window, then adds an Alt shortcut for
 * each menu bar item that has a Latin letter. KeyList walks the same two sets, and both take the
 * letter from LatinKeyOf, so the list agrees with the shortcuts. The menu bar must be filled
 * before construction, because its items are read once there.
 */
#include "app/MenuKeys.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "ui/common/OperatorDialogs.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStringList>

namespace {
// The text must equal the item's caption exactly, ampersand included, or the item gets no letter.
// The letter must be a capital, because it is cast straight to Qt::Key.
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

QString MenuKeys::KeyList(const MainMenu& menu, const QMenuBar& bar) {
    QStringList lines{tr("Клавиши команд:")};
    const auto line = [&lines](const QString& keys, const QString& command) {
        lines << QStringLiteral("%1\t%2").arg(keys, QString(command).remove(QLatin1Char('&')));
    };
    for (QAction* action : menu.Actions()) {
        if (!action->shortcut().isEmpty())
            line(action->shortcut().toString(QKeySequence::NativeText), action->text());
    }
    // "&Таймер" is listed with both its letters, as "Alt+T, Alt+Т" (Latin, then Cyrillic), while
    // "Test" has no ampersand and gets only "Alt+E".
    for (QAction* item : bar.actions()) {
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        const char latin = LatinKeyOf(text);
        QStringList keys;
        if (latin != 0)
            keys << QStringLiteral("Alt+%1").arg(QLatin1Char(latin));
        if (amp >= 0 && amp + 1 < text.size())
            keys << QStringLiteral("Alt+%1").arg(text.at(amp + 1).toUpper());
        if (!keys.isEmpty())
            line(keys.join(QStringLiteral(", ")), text);
    }
    line(QStringLiteral("F6, Shift+F6"), tr("фокус в следующую или предыдущую панель"));
    line(QStringLiteral("Tab, Shift+Tab"), tr("следующий или предыдущий элемент"));
    return lines.join(QLatin1Char('\n'));
}

MenuKeys::MenuKeys(QMainWindow& window, const MainMenu& menu) : QObject(&window) {
    // The commands' keys (MainMenu) belong to the window too, so that they
    // work while the menu bar is hidden or its mnemonics need another layout.
    for (QAction* action : menu.Actions()) {
        if (!action->shortcut().isEmpty())
            window.addAction(action);
    }

    if (QAction* keys = menu.Action(cmd::kKeys)) {
        connect(keys, &QAction::triggered, &window, [&window, &menu] {
            OperatorDialogs::Current().Message(&window, KeyList(menu, *window.menuBar()));
        });
    }

    QMenuBar* bar = window.menuBar();
    for (QAction* item : bar->actions()) {
        const char latin = LatinKeyOf(item->text());
        if (latin == 0)
            continue;
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(latin)), &window);
        // The item is the connection's context, so the shortcut stops calling this code once the
        // item is destroyed.
        connect(shortcut, &QShortcut::activated, item, [bar, item] {
            if (item->menu())
                bar->setActiveAction(item);  // opens the menu
            else
                item->trigger();
        });
    }
}
