/*
 * Turns a constant table of commands into QActions and lays them out in the menu bar and the
 * toolbar. The constructor makes one action per row of kCommands, stored under its id; FillMenuBar
 * and FillToolbar then only place those shared objects, and other classes fetch them through
 * Action to connect their slots. A command shown in both places is therefore one QAction with one
 * check mark and one enabled state. Captions are translated while the actions are made, so the
 * translators must be installed before a MainMenu is constructed.
 */
#include "app/MainMenu.h"

#include "app/CommandIds.h"
#include "ui/common/ToolbarIcons.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Keeps a toolbar button from showing a tooltip; its prompt still reaches the
// status bar.
class NoToolTip : public QObject {
public:
    using QObject::QObject;
    // True stops the event here, so no tooltip appears; everything else goes on to the button.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// Fixed: the same in every language; FixedCaption: the caption so, the
// prompt translated.
enum class Words { Fixed, FixedCaption, Translated };
// None makes a plain command; Off and On make a checkable one and give the state it starts in.
enum class Check { None, Off, On };

// One command: its caption and status-bar prompt (the prompt empty: the
// caption), its check mark, key (portable text), toolbar icon, and whether it
// starts enabled.
struct CommandRow {
    // Also the key of the action in the map and the value in its data(), so no two rows may share
    // one.
    int id;
    Words words;
    const char* caption;
    // May be empty but not null, since MakeAction reads its first character.
    const char* prompt = "";
    Check check = Check::None;
    // Null means no shortcut. Rows are filled by position, so a row that skips the key but has an
    // icon, such as kGrid, writes nullptr here.
    const char* key = nullptr;
    // Held as a function: a QIcon in this static table would be built before the application
    // object, which icons need. MakeAction calls it when the action is made.
    QIcon (*icon)() = nullptr;
    // Only the rows that shift and remove a reference start disabled, and they stay so until other
    // code enables their actions.
    bool enabled = true;
};

using W = Words;
using C = Check;
namespace ti = toolbar_icons;

// The Russian captions and prompts are the sources of the translation.
const CommandRow kCommands[] = {
    {cmd::kExit, W::Fixed, "E&xit", "Quit the program", C::None, "Ctrl+Q"},
    {cmd::kOpenDataLog, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Открыть журнал данных…"),
     QT_TRANSLATE_NOOP("MainMenu", "Открыть записанный журнал данных для просмотра"), C::None,
     "Ctrl+O"},
    {cmd::kAddReference, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Наложить эталон…"),
     QT_TRANSLATE_NOOP("MainMenu", "Показать записанный прогон за графиками для сравнения")},
    {cmd::kShiftReference, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Сдвинуть эталон…"),
     QT_TRANSLATE_NOOP("MainMenu", "Сдвинуть эталон по времени"), C::None, nullptr, nullptr, false},
    {cmd::kRemoveReference, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Убрать эталон"),
     QT_TRANSLATE_NOOP("MainMenu", "Убрать эталон с графика"), C::None, nullptr, nullptr, false},
    {cmd::kOpenMarks, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Открыть файл комментариев…"),
     QT_TRANSLATE_NOOP("MainMenu", "Показать отметки из файла комментариев")},
    {cmd::kRunReport, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Отчёт о прогоне…"),
     QT_TRANSLATE_NOOP(
         "MainMenu", "Записать отчёт о прогоне для печати: график, отборы, параметры, комментарии"),
     C::None, nullptr, ti::Report},
    {cmd::kSaveWindowSizes, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Запоминать размер окна"),
     "", C::Off},
    {cmd::kFixFormView, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Фикс. размер окна управления"),
     QT_TRANSLATE_NOOP("MainMenu", "Фиксировать размер окна управления"), C::Off},
    {cmd::kToolbar, W::Fixed, "&Toolbar", "Show or hide the toolbar", C::On},
    {cmd::kStatusBar, W::Fixed, "&Status Bar", "Show or hide the status bar", C::On},
    {cmd::kSplit, W::Fixed, "S&plit", "Move the splitter bars with the arrow keys"},
    {cmd::kListAutoScroll, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "НизСписка"),
     QT_TRANSLATE_NOOP("MainMenu", "Прокручивать список на последнюю строку"), C::On},
    {cmd::kLegend, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Легенда графиков"),
     QT_TRANSLATE_NOOP("MainMenu", "Показать на графике названия, единицы и диапазоны графиков"),
     C::On, "Ctrl+L"},
    {cmd::kRate, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Скорость изменения"),
     QT_TRANSLATE_NOOP("MainMenu", "Показать скорость изменения температур, °C в минуту"), C::Off,
     nullptr, ti::Rate},
    {cmd::kMark, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Отметка"),
     QT_TRANSLATE_NOOP("MainMenu", "Поставить отметку на графике и записать её в журнал"), C::None,
     "M", ti::Mark},
    {cmd::kAbout, W::Fixed, "&About Korvel...", "Show the program's name and version", C::None,
     "F1", ti::About},
    {cmd::kKeys, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Клавиши"),
     QT_TRANSLATE_NOOP("MainMenu", "Показать клавиши команд")},
    {cmd::kAutoWrite, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Авт.запись в блок по \"Применить\""), "", C::On},
    {cmd::kVerifyWrites, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Проверять запись чтением"),
     QT_TRANSLATE_NOOP("MainMenu", "Читать записанные блоки обратно и сравнивать с отправленными"),
     C::On},
    {cmd::kComPort, W::FixedCaption, "Com&Port",
     QT_TRANSLATE_NOOP("MainMenu", "Задание параметров СОМ порта")},
    {cmd::kFirmwareVersion, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Считать версию прошивки процессора")},
    {cmd::kUnitSettings, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Установки &контроллера"),
     QT_TRANSLATE_NOOP("MainMenu", "Установки контроллера")},
    {cmd::kProgramSettings, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Установки &программы"),
     QT_TRANSLATE_NOOP("MainMenu", "Установки программы")},
    {cmd::kReadAllSettings, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Считать &все установки из контроллера"),
     QT_TRANSLATE_NOOP("MainMenu", "Считать все установки контроллера")},
    {cmd::kWriteAllSettings, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Записать все установки в контроллер")},
    {cmd::kCommitEeprom, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Записать текущие установки контроллера в EEPROM")},
    {cmd::kSaveToRegistry, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Сохранить текущие установки в registry")},
    {cmd::kLoadFromRegistry, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Загрузить текущие установки из registry")},
    {cmd::kSaveToFile, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Сохранить текущие установки в файле")},
    {cmd::kLoadFromFile, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Загрузить текущие установки из файла")},
    {cmd::kComment, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Ко&мментарий"),
     QT_TRANSLATE_NOOP("MainMenu", "Вставка комментария")},
    {cmd::kResetData, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "&СбросДанных"),
     QT_TRANSLATE_NOOP("MainMenu", "Сбросить накопленные данные")},
    {cmd::kTimer, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "&Таймер"),
     QT_TRANSLATE_NOOP("MainMenu", "Управление таймером")},
    {cmd::kTestData, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Генерация тестовых данных"), "",
     C::Off},
    // Toolbar only.
    {cmd::kLoadFileButton, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Загрузить установки из файла"),
     QT_TRANSLATE_NOOP("MainMenu", "Загрузить установки контроллера из файла"), C::None, nullptr,
     ti::LoadFromFile},
    {cmd::kSaveFileButton, W::Translated,
     QT_TRANSLATE_NOOP("MainMenu", "Записать установки в файл"),
     QT_TRANSLATE_NOOP("MainMenu", "Записать установки контроллера в файл"), C::None, nullptr,
     ti::SaveToFile},
    {cmd::kGrid, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Сетка"),
     QT_TRANSLATE_NOOP("MainMenu", "Включение/Отключение показа сетки"), C::On, nullptr, ti::Grid},
    {cmd::kZoomInX, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Увеличение по Х"), "", C::None,
     nullptr, ti::ZoomInX},
    {cmd::kZoomOutX, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Уменьшение по X"), "", C::None,
     nullptr, ti::ZoomOutX},
    {cmd::kZoomInY, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Увеличение по Y"), "", C::None,
     nullptr, ti::ZoomInY},
    {cmd::kZoomOutY, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Уменьшение по Y"), "", C::None,
     nullptr, ti::ZoomOutY},
    {cmd::kAutoScaleX, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Автомасштаб по Х"),
     QT_TRANSLATE_NOOP("MainMenu", "Автоматическое изменение масштаба по Х"), C::Off, nullptr,
     ti::AutoScaleX},
    {cmd::kKeepWidth, W::Translated, QT_TRANSLATE_NOOP("MainMenu", "Сохранение ширины"),
     QT_TRANSLATE_NOOP("MainMenu",
                       "Сохранение размера окна при автоматическое изменение масштаба по Х"),
     C::Off, nullptr, ti::KeepWidth},
};

// The context must be the "MainMenu" that QT_TRANSLATE_NOOP names in the table, or the lookup
// finds nothing and the Russian source comes back. Fixed texts are taken as UTF-8 and skip the
// lookup.
QString Text(const char* text, bool translated) {
    return translated ? QCoreApplication::translate("MainMenu", text) : QString::fromUtf8(text);
}

QAction* MakeAction(const CommandRow& row, QObject* parent) {
    auto* action = new QAction(Text(row.caption, row.words == Words::Translated), parent);
    action->setData(row.id);
    // Only Fixed leaves the prompt untranslated: kComPort is FixedCaption, so "Com&Port" stays as
    // it is while its prompt is looked up. A row with an empty prompt, such as kZoomInX, shows its
    // finished caption instead. That text would keep an '&', so a caption with a mnemonic needs a
    // prompt of its own.
    action->setStatusTip(*row.prompt ? Text(row.prompt, row.words != Words::Fixed)
                                     : action->text());
    // Before setChecked, because only a checkable action can be checked.
    action->setCheckable(row.check != Check::None);
    action->setChecked(row.check == Check::On);
    // Portable text reads "Ctrl+Q" the same way whatever the language of the system.
    if (row.key)
        action->setShortcut(QKeySequence(QString::fromLatin1(row.key), QKeySequence::PortableText));
    if (row.icon)
        action->setIcon(row.icon());
    action->setEnabled(row.enabled);
    return action;
}

}  // namespace

MainMenu::MainMenu(QObject* parent) : QObject(parent) {
    // Each action is a child of this object and dies with it, taking itself off the bars. Check
    // marks are set here before anyone can connect, so the starting states trigger no slots.
    for (const CommandRow& row : kCommands)
        actions_[row.id] = MakeAction(row, this);
    // Without this the tooltip would be made from the caption. It is the one tooltip the toolbar
    // lets through, and it becomes the button's accessible name too.
    Action(cmd::kAbout)->setToolTip(QStringLiteral("About"));
}

QAction* MainMenu::Action(int id) const {
    // An unknown id gives null. The callers in this file use the result unchecked, so an id placed
    // on a bar needs a row in kCommands.
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QList<QAction*> MainMenu::Actions() const {
    QList<QAction*> all;
    for (const auto& [id, action] : actions_)
        all << action;
    return all;
}

void MainMenu::FillMenuBar(QMenuBar* bar) const {
    // English in every language, like the captions marked Fixed; of the menu titles only that of
    // the settings menu goes through tr().
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(Action(cmd::kOpenDataLog));
    file->addAction(Action(cmd::kRunReport));
    file->addSeparator();
    for (int id : {cmd::kAddReference, cmd::kShiftReference, cmd::kRemoveReference})
        file->addAction(Action(id));
    file->addSeparator();
    file->addAction(Action(cmd::kExit));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    // kRate and kMark return in FillToolbar as the same two actions, so the check mark of kRate
    // agrees in both places.
    for (int id : {cmd::kSaveWindowSizes, cmd::kFixFormView, cmd::kToolbar, cmd::kStatusBar,
                   cmd::kSplit, cmd::kListAutoScroll, cmd::kLegend, cmd::kRate, cmd::kMark})
        view->addAction(Action(id));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(Action(cmd::kKeys));
    help->addAction(Action(cmd::kAbout));

    QMenu* settings = bar->addMenu(tr("&Установки"));
    settings->addAction(Action(cmd::kAutoWrite));
    settings->addAction(Action(cmd::kVerifyWrites));
    settings->addSeparator();
    settings->addAction(Action(cmd::kComPort));
    settings->addAction(Action(cmd::kFirmwareVersion));
    settings->addSeparator();
    settings->addAction(Action(cmd::kUnitSettings));
    settings->addAction(Action(cmd::kProgramSettings));
    settings->addSeparator();
    for (int id : {cmd::kReadAllSettings, cmd::kWriteAllSettings, cmd::kCommitEeprom})
        settings->addAction(Action(id));
    settings->addSeparator();
    // The two file commands here are separate actions from the toolbar's kLoadFileButton and
    // kSaveFileButton; disabling one leaves its counterpart enabled.
    for (int id :
         {cmd::kSaveToRegistry, cmd::kLoadFromRegistry, cmd::kSaveToFile, cmd::kLoadFromFile})
        settings->addAction(Action(id));

    // Put on the bar itself, so these three run on a click without opening a menu.
    bar->addAction(Action(cmd::kComment));
    bar->addAction(Action(cmd::kResetData));
    bar->addAction(Action(cmd::kTimer));

    QMenu* test = bar->addMenu(QStringLiteral("Test"));
    test->addAction(Action(cmd::kTestData));
}

void MainMenu::FillToolbar(QToolBar* bar) const {
    // One filter serves all the buttons, and as a child of the bar it lives as long as the bar
    // does.
    auto* quiet = new NoToolTip(bar);
    auto add = [&](int id) {
        QAction* action = Action(id);
        bar->addAction(action);
        // The button exists only once the action has been added, so this order matters. An icon
        // alone says nothing to a screen reader, hence the name.
        bar->widgetForAction(action)->setAccessibleName(action->toolTip());
        if (id != cmd::kAbout)
            bar->widgetForAction(action)->installEventFilter(quiet);
    };
    add(cmd::kLoadFileButton);
    add(cmd::kSaveFileButton);
    bar->addSeparator();
    add(cmd::kAbout);
    bar->addSeparator();
    for (int id : {cmd::kGrid, cmd::kZoomInX, cmd::kZoomOutX, cmd::kZoomInY, cmd::kZoomOutY})
        add(id);
    bar->addSeparator();
    // Check::Off in the table is only provisional for these two: GraphCommands::Connect sets their
    // marks, and the grid's, from the document.
    add(cmd::kAutoScaleX);
    add(cmd::kKeepWidth);
    bar->addSeparator();
    add(cmd::kRate);
    add(cmd::kMark);
}
