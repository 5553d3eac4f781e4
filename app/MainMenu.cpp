#include "app/MainMenu.h"

#include "app/CommandIds.h"
#include "ui/common/ToolbarIcons.h"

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
    Make(cmd::kOpenDataLog, tr("Открыть журнал данных…"),
         tr("Открыть записанный журнал данных для просмотра"));

    Make(cmd::kAddReference, tr("Наложить эталон…"),
         tr("Показать записанный прогон за графиками для сравнения"));
    Make(cmd::kShiftReference, tr("Сдвинуть эталон…"), tr("Сдвинуть эталон по времени"))
        ->setEnabled(false);
    Make(cmd::kRemoveReference, tr("Убрать эталон"), tr("Убрать эталон с графика"))
        ->setEnabled(false);

    Make(cmd::kOpenMarks, tr("Открыть файл комментариев…"),
         tr("Показать отметки из файла комментариев"));
    Make(cmd::kRunReport, tr("Отчёт о прогоне…"),
         tr("Записать отчёт о прогоне для печати: график, отборы, параметры, комментарии"))
        ->setIcon(toolbar_icons::Report());

    Make(cmd::kSaveWindowSizes, tr("Запоминать размер окна"), tr("Запоминать размер окна"), true);
    Make(cmd::kFixFormView, tr("Фикс. размер окна управления"),
         tr("Фиксировать размер окна управления"), true);
    Make(cmd::kToolbar, QStringLiteral("&Toolbar"), QStringLiteral("Show or hide the toolbar"),
         true, true);
    Make(cmd::kStatusBar, QStringLiteral("&Status Bar"),
         QStringLiteral("Show or hide the status bar"), true, true);
    Make(cmd::kSplit, QStringLiteral("S&plit"),
         QStringLiteral("Move the splitter bars with the arrow keys"));
    Make(cmd::kListAutoScroll, tr("НизСписка"), tr("Прокручивать список на последнюю строку"), true,
         true);
    Make(cmd::kRate, tr("Скорость изменения"),
         tr("Показать скорость изменения температур, °C в минуту"), true)
        ->setIcon(toolbar_icons::Rate());
    Make(cmd::kMark, tr("Отметка"), tr("Поставить отметку на графике и записать её в журнал"))
        ->setIcon(toolbar_icons::Mark());

    QAction* about = Make(cmd::kAbout, QStringLiteral("&About Korvel..."),
                          QStringLiteral("Show the program's name and version"));
    about->setIcon(toolbar_icons::About());
    about->setToolTip(QStringLiteral("About"));

    const QString autoWrite = tr("Авт.запись в блок по \"Применить\"");
    Make(cmd::kAutoWrite, autoWrite, autoWrite, true, true);
    Make(cmd::kVerifyWrites, tr("Проверять запись чтением"),
         tr("Читать записанные блоки обратно и сравнивать с отправленными"), true, true);
    Make(cmd::kComPort, QStringLiteral("Com&Port"), tr("Задание параметров СОМ порта"));
    Make(cmd::kFirmwareVersion, tr("Считать версию прошивки процессора"),
         tr("Считать версию прошивки процессора"));
    Make(cmd::kUnitSettings, tr("Установки &контроллера"), tr("Установки контроллера"));
    Make(cmd::kProgramSettings, tr("Установки &программы"), tr("Установки программы"));
    Make(cmd::kReadAllSettings, tr("Считать &все установки из контроллера"),
         tr("Считать все установки контроллера"));
    Make(cmd::kWriteAllSettings, tr("Записать все установки в контроллер"),
         tr("Записать все установки в контроллер"));
    Make(cmd::kCommitEeprom, tr("Записать текущие установки контроллера в EEPROM"),
         tr("Записать текущие установки контроллера в EEPROM"));
    Make(cmd::kSaveToRegistry, tr("Сохранить текущие установки в registry"),
         tr("Сохранить текущие установки в registry"));
    Make(cmd::kLoadFromRegistry, tr("Загрузить текущие установки из registry"),
         tr("Загрузить текущие установки из registry"));
    Make(cmd::kSaveToFile, tr("Сохранить текущие установки в файле"),
         tr("Сохранить текущие установки в файле"));
    Make(cmd::kLoadFromFile, tr("Загрузить текущие установки из файла"),
         tr("Загрузить текущие установки из файла"));

    Make(cmd::kComment, tr("Ко&мментарий"), tr("Вставка комментария"));
    Make(cmd::kResetData, tr("&СбросДанных"), tr("Сбросить накопленные данные"));
    Make(cmd::kTimer, tr("&Таймер"), tr("Управление таймером"));
    Make(cmd::kTestData, tr("Генерация тестовых данных"), tr("Генерация тестовых данных"), true);

    // Toolbar only.
    Make(cmd::kLoadFileButton, tr("Загрузить установки из файла"),
         tr("Загрузить установки контроллера из файла"))
        ->setIcon(toolbar_icons::LoadFromFile());
    Make(cmd::kSaveFileButton, tr("Записать установки в файл"),
         tr("Записать установки контроллера в файл"))
        ->setIcon(toolbar_icons::SaveToFile());
    Make(cmd::kGrid, tr("Сетка"), tr("Включение/Отключение показа сетки"), true, true)
        ->setIcon(toolbar_icons::Grid());
    Make(cmd::kZoomInX, tr("Увеличение по Х"), tr("Увеличение по Х"))
        ->setIcon(toolbar_icons::ZoomInX());
    Make(cmd::kZoomOutX, tr("Уменьшение по X"), tr("Уменьшение по X"))
        ->setIcon(toolbar_icons::ZoomOutX());
    Make(cmd::kZoomInY, tr("Увеличение по Y"), tr("Увеличение по Y"))
        ->setIcon(toolbar_icons::ZoomInY());
    Make(cmd::kZoomOutY, tr("Уменьшение по Y"), tr("Уменьшение по Y"))
        ->setIcon(toolbar_icons::ZoomOutY());
    Make(cmd::kAutoScaleX, tr("Автомасштаб по Х"), tr("Автоматическое изменение масштаба по Х"),
         true)
        ->setIcon(toolbar_icons::AutoScaleX());
    Make(cmd::kKeepWidth, tr("Сохранение ширины"),
         tr("Сохранение размера окна при автоматическое изменение масштаба по Х"), true)
        ->setIcon(toolbar_icons::KeepWidth());
}

QAction* MainMenu::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainMenu::FillMenuBar(QMenuBar* bar) const {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(Action(cmd::kOpenDataLog));
    file->addAction(Action(cmd::kRunReport));
    file->addSeparator();
    for (int id : {cmd::kAddReference, cmd::kShiftReference, cmd::kRemoveReference})
        file->addAction(Action(id));
    file->addSeparator();
    file->addAction(Action(cmd::kExit));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    for (int id : {cmd::kSaveWindowSizes, cmd::kFixFormView, cmd::kToolbar, cmd::kStatusBar,
                   cmd::kSplit, cmd::kListAutoScroll, cmd::kRate})
        view->addAction(Action(id));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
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
    bar->addSeparator();
    add(cmd::kRate);
    add(cmd::kMark);
}
