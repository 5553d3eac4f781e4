#include "app/MainMenu.h"

#include "app/CommandIds.h"
#include "app/ToolbarIcons.h"

#include <QAction>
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
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

QAction* MainMenu::Make(int id, const QString& caption, const QString& prompt, bool checkable,
                        bool checked) {
    auto* action = new QAction(caption, this);
    action->setData(id);
    action->setStatusTip(prompt);
    action->setCheckable(checkable);
    if (checkable)
        action->setChecked(checked);
    actions_[id] = action;
    return action;
}

MainMenu::MainMenu(QObject* parent) : QObject(parent) {
    Make(cmd::kExit, QStringLiteral("E&xit"), QStringLiteral("Quit the program"));
    Make(cmd::kOpenDataLog, QStringLiteral("Открыть журнал данных…"),
         QStringLiteral("Открыть записанный журнал данных для просмотра"));

    Make(cmd::kSaveWindowSizes, QStringLiteral("Запоминать размер окна"),
         QStringLiteral("Запоминать размер окна"), true);
    Make(cmd::kFixFormView, QStringLiteral("Фикс. размер окна управления"),
         QStringLiteral("Фиксировать размер окна управления"), true);
    Make(cmd::kToolbar, QStringLiteral("&Toolbar"), QStringLiteral("Show or hide the toolbar"),
         true, true);
    Make(cmd::kStatusBar, QStringLiteral("&Status Bar"),
         QStringLiteral("Show or hide the status bar"), true, true);
    Make(cmd::kSplit, QStringLiteral("S&plit"),
         QStringLiteral("Move the splitter bars with the arrow keys"));
    Make(cmd::kListAutoScroll, QStringLiteral("НизСписка"),
         QStringLiteral("Прокручивать список на последнюю строку"), true, true);

    QAction* about = Make(cmd::kAbout, QStringLiteral("&About Korvel..."),
                          QStringLiteral("Show the program's name and version"));
    about->setIcon(toolbar_icons::About());
    about->setToolTip(QStringLiteral("About"));

    const QString autoWrite = QStringLiteral("Авт.запись в блок по \"Применить\"");
    Make(cmd::kAutoWrite, autoWrite, autoWrite, true, true);
    Make(cmd::kComPort, QStringLiteral("Com&Port"), QStringLiteral("Задание параметров СОМ порта"));
    Make(cmd::kFirmwareVersion, QStringLiteral("Считать версию прошивки процессора"),
         QStringLiteral("Считать версию прошивки процессора"));
    Make(cmd::kControllerSettings, QStringLiteral("Установки &контроллера"),
         QStringLiteral("Установки контроллера"));
    Make(cmd::kProgramSettings, QStringLiteral("Установки &программы"),
         QStringLiteral("Установки программы"));
    Make(cmd::kReadAllSettings, QStringLiteral("Считать &все установки из контроллера"),
         QStringLiteral("Считать все установки контроллера"));
    Make(cmd::kWriteAllSettings, QStringLiteral("Записать все установки в контроллер"),
         QStringLiteral("Записать все установки в контроллер"));
    Make(cmd::kCommitEeprom, QStringLiteral("Записать текущие установки контроллера в EEPROM"),
         QStringLiteral("Записать текущие установки контроллера в EEPROM"));
    Make(cmd::kSaveToRegistry, QStringLiteral("Сохранить текущие установки в registry"),
         QStringLiteral("Сохранить текущие установки в registry"));
    Make(cmd::kLoadFromRegistry, QStringLiteral("Загрузить текущие установки из registry"),
         QStringLiteral("Загрузить текущие установки из registry"));
    Make(cmd::kSaveToFile, QStringLiteral("Сохранить текущие установки в файле"),
         QStringLiteral("Сохранить текущие установки в файле"));
    Make(cmd::kLoadFromFile, QStringLiteral("Загрузить текущие установки из файла"),
         QStringLiteral("Загрузить текущие установки из файла"));

    Make(cmd::kComment, QStringLiteral("Ко&мментарий"), QStringLiteral("Вставка комментария"));
    Make(cmd::kResetData, QStringLiteral("&СбросДанных"),
         QStringLiteral("Сбросить накопленные данные"));
    Make(cmd::kTimer, QStringLiteral("&Таймер"), QStringLiteral("Управление таймером"));
    Make(cmd::kTestData, QStringLiteral("Генерация тестовых данных"),
         QStringLiteral("Генерация тестовых данных"), true);

    // Toolbar only.
    Make(cmd::kLoadFileButton, QStringLiteral("Загрузить установки из файла"),
         QStringLiteral("Загрузить установки контроллера из файла"))
        ->setIcon(toolbar_icons::LoadFromFile());
    Make(cmd::kSaveFileButton, QStringLiteral("Записать установки в файл"),
         QStringLiteral("Записать установки контроллера в файл"))
        ->setIcon(toolbar_icons::SaveToFile());
    Make(cmd::kGrid, QStringLiteral("Сетка"), QStringLiteral("Включение/Отключение показа сетки"),
         true, true)
        ->setIcon(toolbar_icons::Grid());
    Make(cmd::kZoomInX, QStringLiteral("Увеличение по Х"), QStringLiteral("Увеличение по Х"))
        ->setIcon(toolbar_icons::ZoomInX());
    Make(cmd::kZoomOutX, QStringLiteral("Уменьшение по X"), QStringLiteral("Уменьшение по X"))
        ->setIcon(toolbar_icons::ZoomOutX());
    Make(cmd::kZoomInY, QStringLiteral("Увеличение по Y"), QStringLiteral("Увеличение по Y"))
        ->setIcon(toolbar_icons::ZoomInY());
    Make(cmd::kZoomOutY, QStringLiteral("Уменьшение по Y"), QStringLiteral("Уменьшение по Y"))
        ->setIcon(toolbar_icons::ZoomOutY());
    Make(cmd::kAutoScaleX, QStringLiteral("Автомасштаб по Х"),
         QStringLiteral("Автоматическое изменение масштаба по Х"), true)
        ->setIcon(toolbar_icons::AutoScaleX());
    Make(cmd::kKeepWidth, QStringLiteral("Сохранение ширины"),
         QStringLiteral("Сохранение размера окна при автоматическое изменение масштаба по Х"), true)
        ->setIcon(toolbar_icons::KeepWidth());
}

QAction* MainMenu::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainMenu::FillMenuBar(QMenuBar* bar) const {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(Action(cmd::kOpenDataLog));
    file->addSeparator();
    file->addAction(Action(cmd::kExit));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    for (int id : {cmd::kSaveWindowSizes, cmd::kFixFormView, cmd::kToolbar, cmd::kStatusBar,
                   cmd::kSplit, cmd::kListAutoScroll})
        view->addAction(Action(id));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(Action(cmd::kAbout));

    QMenu* settings = bar->addMenu(QStringLiteral("&Установки"));
    settings->addAction(Action(cmd::kAutoWrite));
    settings->addSeparator();
    settings->addAction(Action(cmd::kComPort));
    settings->addAction(Action(cmd::kFirmwareVersion));
    settings->addSeparator();
    settings->addAction(Action(cmd::kControllerSettings));
    settings->addAction(Action(cmd::kProgramSettings));
    settings->addSeparator();
    for (int id : {cmd::kReadAllSettings, cmd::kWriteAllSettings, cmd::kCommitEeprom})
        settings->addAction(Action(id));
    settings->addSeparator();
    for (int id :
         {cmd::kSaveToRegistry, cmd::kLoadFromRegistry, cmd::kSaveToFile, cmd::kLoadFromFile})
        settings->addAction(Action(id));

    bar->addAction(Action(cmd::kComment));
    bar->addAction(Action(cmd::kResetData));
    bar->addAction(Action(cmd::kTimer));

    QMenu* test = bar->addMenu(QStringLiteral("Test"));
    test->addAction(Action(cmd::kTestData));
}

void MainMenu::FillToolbar(QToolBar* bar) const {
    auto* quiet = new NoToolTip(bar);
    auto add = [&](int id) {
        QAction* action = Action(id);
        bar->addAction(action);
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
    add(cmd::kAutoScaleX);
    add(cmd::kKeepWidth);
}
