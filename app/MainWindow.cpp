#include "app/MainWindow.h"

#include "app/AppCommands.h"
#include "app/CommandIds.h"
#include "app/CommentsController.h"
#include "app/CountdownController.h"
#include "app/DeviceHint.h"
#include "app/GraphCommands.h"
#include "app/MainMenu.h"
#include "app/MenuKeys.h"
#include "app/MqttController.h"
#include "app/OverlayController.h"
#include "app/ProgramSettingsController.h"
#include "app/RemoteController.h"
#include "app/ReviewController.h"
#include "app/SettingsMenuController.h"
#include "app/SplitterKeys.h"
#include "engine/LinkThread.h"
#include "engine/MonitorCycle.h"
#include "graphview/GraphViewState.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "overlay/GraphLegend.h"
#include "overlay/OverlayModel.h"
#include "pagelogic/MqttPageLogic.h"
#include "pagelogic/RemotePageLogic.h"
#include "platform/Clock.h"
#include "platform/TickSchedule.h"
#include "ui/common/JobGate.h"
#include "ui/common/MainStatusBar.h"
#include "ui/common/MessageBox.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/PaneFocusFrame.h"
#include "ui/common/ToolbarIcons.h"
#include "ui/form/ControlForm.h"
#include "ui/form/LogControls.h"
#include "ui/settings/ProgramSheetContext.h"
#include "ui/settings/UnitSheet.h"
#include "ui/sound/SoundPlayer.h"
#include "ui/views/GraphMouse.h"
#include "ui/views/GraphSelector.h"
#include "ui/views/GraphView.h"
#include "ui/views/MeasurementList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <array>

namespace {
// The columns' splitter bar and the margins beside the columns together take
// what the column rules leave for them.
constexpr int kHandleWidth = 7;
constexpr int kSideMargin = (WindowSizes::kSplitterAllowance - kHandleWidth) / 2;
static_assert(2 * kSideMargin + kHandleWidth == WindowSizes::kSplitterAllowance);

constexpr int kSelectorWidth = 100;
constexpr int kJobEndCheckMs = 20;
constexpr int kSelectorHeight = 25;

SystemSound ToSystemSound(SoundKind kind) {
    switch (kind) {
        case SoundKind::Hand:
            return SystemSound::Hand;
        case SoundKind::Exclamation:
            return SystemSound::Exclamation;
        case SoundKind::Information:
            break;
    }
    return SystemSound::Information;
}

QWidget* FirstFocusable(QWidget* pane) {
    if (pane->focusPolicy() & Qt::TabFocus)
        return pane;
    for (QWidget* child : pane->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(pane) && child->isEnabled())
            return child;
    }
    return pane;
}

template <class Slot>
void OnTriggered(MainMenu& menu, QObject* receiver, int id, Slot slot) {
    QObject::connect(menu.Action(id), &QAction::triggered, receiver, slot);
}

// A check mark in the menu that starts as `checked` and tells `slot` of each change.
template <class Slot>
void OnToggled(MainMenu& menu, QObject* receiver, int id, bool checked, Slot slot) {
    menu.Action(id)->setChecked(checked);
    QObject::connect(menu.Action(id), &QAction::toggled, receiver, slot);
}
}  // namespace

MainWindow::MainWindow(AppCommands& app, SettingsStore& store, Document& doc, Rs232Port& port,
                       BlockLink& link, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      doc_(doc),
      store_(store),
      port_(&port),
      link_(&link),
      linkThread_(std::make_unique<LinkThread>(link)),
      sound_(std::make_unique<SoundPlayer>()) {
    gate_ = new JobGate(*linkThread_, this);
    LoadTables();
    layoutReady_ = false;
    sizes_.Load(store_);

    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(toolbar_icons::Program());
    setAcceptDrops(true);
    // No toolbar list on right clicks: "&Toolbar" is the one switch for the bar.
    setContextMenuPolicy(Qt::NoContextMenu);
    PlaceOnScreen();

    menu_ = new MainMenu(this);
    menu_->FillMenuBar(menuBar());
    CreateClient();
    CreateBars();
    ConnectCommands();
}

MainWindow::~MainWindow() {
    OnDestroy();
}

void MainWindow::PlaceOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize free = screen ? screen->availableGeometry().size() : QSize(800, 600);
    const bool maximise = sizes_.FitToScreen(free.width(), free.height());
    resize(sizes_.iStrtWndWidth, sizes_.iStrtWndHeight);
    if (maximise)
        setWindowState(windowState() | Qt::WindowMaximized);
}

QStringList MainWindow::LiveLegendTitle() const {
    const LogState& log = doc_.Log();
    QStringList title{log.bLogOpen != 0 ? GraphLegend::RunLine(log.LogFileName, log.LogStartTime)
                                        : GraphLegend::RunLine(QStringLiteral("Korvel"),
                                                               graphView->FirstSampleTime())};
    if (const OverlayModel* overlay = graphView->Overlay())
        title << GraphLegend::OverlayLines(*overlay);
    return title;
}

void MainWindow::LoadTables() {
    if (LoadColumns(store_, columnTable, &loadProblems_) == TableLoad::WrongSize)
        ShowMessage(nullptr, QString::fromLatin1(kColumnsWrongSizeMessage));
    const TableLoad graphs = LoadGraphs(store_, graphTable);
    if (graphs == TableLoad::WrongSize)
        ShowMessage(nullptr, QString::fromLatin1(kGraphsWrongSizeMessage));
    // The graphs as shipped (nothing stored, or the defaults written back at
    // the first start) are no choice of the operator's: the view starts so that
    // it reads at a glance, with a temperature current and the newest samples
    // in sight.
    if (graphs != TableLoad::WrongSize && graphTable == GraphTable::Defaults()) {
        doc_.GraphView().iCurGraph = FirstStartGraph(graphTable);
        doc_.GraphView().bAutoScaleX = 1;
        doc_.GraphView().bKeepWidth = 1;
    }
    LoadColors(store_, colorTable, &loadProblems_);
    if (LoadParams(store_, paramTable, &loadProblems_) == TableLoad::WrongSize)
        ShowMessage(nullptr, QString::fromLatin1(kParamsWrongSizeMessage));
}

void MainWindow::CreateClient() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(kSideMargin, 0, kSideMargin, 0);

    columns_ = new QSplitter(Qt::Horizontal, central);
    columns_->setObjectName(QStringLiteral("columns"));
    columns_->setHandleWidth(kHandleWidth);
    layout->addWidget(columns_);

    controlForm = new ControlForm(doc_, [this] { return bAutoWrite != 0; });
    controlForm->setObjectName(QStringLiteral("controlForm"));
    controlForm->SetSoundHandler([this](SoundKind kind) { sound_->Play(ToSystemSound(kind)); });
    cycle_ = std::make_unique<MonitorCycle>(doc_, *linkThread_, *controlForm);

    rows_ = new QSplitter(Qt::Vertical);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setHandleWidth(kHandleWidth);

    graphView = new GraphView(doc_, graphTable, colorTable);
    graphView->setObjectName(QStringLiteral("graphView"));
    graphView->Mouse().RememberFoldersIn(store_);
    graphView->SetLegendTitle([this] { return LiveLegendTitle(); });

    measurementList = new MeasurementList(doc_, columnTable);
    measurementList->setObjectName(QStringLiteral("measurementList"));
    measurementList->SetAutoScroll(bListAutoScroll != 0);

    rows_->addWidget(graphView);
    rows_->addWidget(measurementList);
    columns_->addWidget(rows_);
    columns_->addWidget(controlForm);
    // The last column takes what the form leaves; the graph and the list
    // share what a larger window gives them.
    columns_->setStretchFactor(0, 0);
    columns_->setStretchFactor(1, 1);
    rows_->setStretchFactor(0, 1);
    rows_->setStretchFactor(1, 1);

    const auto cols = sizes_.InitialColumns();
    const auto colSizes = WindowSizes::LayOut(
        sizes_.iStrtWndWidth - WindowSizes::kSplitterAllowance, cols.left, cols.form);
    columns_->setSizes({colSizes.first, colSizes.last});
    const auto rows = sizes_.InitialRows();
    rows_->setSizes({rows.graph.ideal, rows.list.ideal});

    setCentralWidget(central);
    for (QWidget* pane : {static_cast<QWidget*>(graphView), static_cast<QWidget*>(measurementList),
                          static_cast<QWidget*>(controlForm)})
        new PaneFocusFrame(pane);
    measurementList->setFocus(Qt::OtherFocusReason);
    measurementList->RebuildListColumns();

    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTimerPeriodMs);
    connect(timer_, &QTimer::timeout, this, &MainWindow::OnTimerTick);
    timer_->start();
    schedule_ = std::make_unique<TickSchedule>(std::chrono::milliseconds(kTimerPeriodMs));

    splitterKeys_ = new SplitterKeys(columns_, rows_, this);
    layoutReady_ = true;
}

void MainWindow::CreateBars() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("mainToolBar"));
    toolBar_->setAccessibleName(toolBar_->windowTitle());
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setMovable(true);
    menu_->FillToolbar(toolBar_);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    selectorBar_ = new QToolBar(QStringLiteral("Graph selector"), this);
    selectorBar_->setObjectName(QStringLiteral("selectorBar"));
    selectorBar_->setAccessibleName(selectorBar_->windowTitle());
    selectorBar_->setAllowedAreas(Qt::AllToolBarAreas);
    selectorBar_->setMovable(true);
    selector_ = new GraphSelector(selectorBar_);
    selector_->setFixedSize(kSelectorWidth, kSelectorHeight);
    selectorBar_->addWidget(selector_);
    addToolBar(Qt::TopToolBarArea, selectorBar_);  // same row, right of the main bar
    graphCommands_ =
        new GraphCommands(doc_, *graphView, *selector_, graphTable, colorTable, paramTable, this);
    FillGraphSelector();

    status_ = new MainStatusBar(this);
    setStatusBar(status_);
    // The timer's stop goes straight to the link, like the polls: nothing waits for it.
    countdownMenu_ = new CountdownController(doc_, *linkThread_, *status_, this);
    UpdatePanes();
}

void MainWindow::ConnectCommands() {
    ConnectWindowCommands();
    ConnectDataCommands();
    ConnectPaneKeys();
    ConnectControlForm();
    CreateSettingsMenu();
    CreateLogAndNotes();
    CreateRemoteViews();
    CreateOverlayAndProgramSheet();
    logControls_->Log().WriteInBackground();
}

void MainWindow::ConnectWindowCommands() {
    OnTriggered(*menu_, this, cmd::kExit, [this] { Exit(); });
    OnToggled(*menu_, this, cmd::kSaveWindowSizes, sizes_.bSaveWindowSizes != 0,
              [this](bool checked) { sizes_.bSaveWindowSizes = checked; });
    OnToggled(*menu_, this, cmd::kFixFormView, sizes_.bFixFV != 0,
              [this](bool checked) { sizes_.bFixFV = checked; });
    connect(menu_->Action(cmd::kToolbar), &QAction::toggled, this,
            [this](bool checked) { toolBar_->setVisible(checked); });
    connect(menu_->Action(cmd::kStatusBar), &QAction::toggled, this,
            [this](bool checked) { status_->setVisible(checked); });
    OnTriggered(*menu_, this, cmd::kSplit, [this] { splitterKeys_->Start(); });
    connect(menu_->Action(cmd::kLegend), &QAction::toggled, this,
            [this](bool checked) { graphView->ShowLegend(checked); });
    OnToggled(*menu_, this, cmd::kListAutoScroll, bListAutoScroll != 0, [this](bool checked) {
        bListAutoScroll = checked;
        measurementList->SetAutoScroll(checked);
    });
    OnTriggered(*menu_, this, cmd::kAbout, [this] { app_.OnAppAbout(this); });
    OnTriggered(*menu_, this, cmd::kUnitSettings, [this] { OpenUnitSheet(); });
    OnToggled(*menu_, this, cmd::kAutoWrite, bAutoWrite != 0,
              [this](bool checked) { bAutoWrite = checked; });
}

void MainWindow::ConnectDataCommands() {
    OnTriggered(*menu_, this, cmd::kResetData, [this] {
        // The history has no way back: ask first.
        const auto count = doc_.Samples.size();
        if (count > 0 &&
            !OperatorDialogs::Current().AskYesNo(this, tr("Сбросить %1 отсчётов?").arg(count)))
            return;
        doc_.ResetHistory();
    });
    graphCommands_->Connect(*menu_);
    OnToggled(*menu_, this, cmd::kTestData, cycle_->bTestData,
              [this](bool checked) { cycle_->bTestData = checked; });
}

void MainWindow::ConnectPaneKeys() {
    new MenuKeys(*this, *menu_);
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { FocusPane(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { FocusPane(-1); });
}

void MainWindow::ConnectControlForm() {
    // Without a unit to talk to, pane 0 says why and where to choose one.
    connect(controlForm, &ControlForm::statusTextChanged, status_, [this](const QString& text) {
        status_->SetMessageText(device_hint::Shown(text, device_hint::For(*port_)));
    });
    connect(controlForm, &ControlForm::alarmIconChanged, status_,
            [this](int id) { status_->SetPaneIcon(2, id); });
    connect(controlForm, &ControlForm::unitStateIconChanged, status_,
            [this](int id) { status_->SetPaneIcon(1, id); });
    connect(controlForm, &ControlForm::exitRequested, this, &MainWindow::SaveSettingsAndClose);
    // The form becomes the active view when the focus comes into it from
    // elsewhere: another pane, another window or a closed message box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inForm = [this](const QWidget* w) {
            return w && (w == controlForm || controlForm->isAncestorOf(w));
        };
        if (inForm(now) && !inForm(old))
            controlForm->OnActivateView();
    });
}

void MainWindow::CreateSettingsMenu() {
    settingsMenu_ = new SettingsMenuController(doc_, *gate_, *port_, store_, this);
    settingsMenu_->Connect(*menu_);
    settingsMenu_->SetStatusNote(
        [this](const QString& text, int ms) { status_->showMessage(text, ms); });
    settingsMenu_->SetFormRefresh([this] { controlForm->RefreshFromDocument(); });
    connect(status_, &MainStatusBar::stopPaneClicked, settingsMenu_,
            &SettingsMenuController::ResetUnitStop);
    connect(controlForm, &ControlForm::writeRequested, settingsMenu_,
            &SettingsMenuController::WriteFormSettings);
    connect(gate_, &JobGate::busyChanged, controlForm->WriteButton(),
            [this](bool busy) { controlForm->WriteButton()->setEnabled(!busy); });
}

void MainWindow::CreateLogAndNotes() {
    logControls_ = new LogControls(doc_, paramTable, *controlForm, store_, this);
    countdownMenu_->Connect(*menu_);
    commentsMenu_ = new CommentsController(doc_, store_, this);
    commentsMenu_->Connect(*menu_);
    reviews_ = new ReviewController(*this, Tables(), store_);
    reviews_->Connect(*menu_);
}

void MainWindow::CreateRemoteViews() {
    const WindowStateSources stateSources{doc_,       *cycle_,    *countdownMenu_,
                                          paramTable, graphTable, colorTable};
    remote_ = new RemoteController(stateSources, *linkThread_, *status_, this);
    remote_->Follow(RemoteSettings::Load(store_), RemotePageLogic::StoredToken(store_));
    mqtt_ =
        new MqttController(stateSources, *status_, port_ ? port_->DevicePath() : QString(), this);
    mqtt_->Follow(MqttSettings::Load(store_), MqttPageLogic::StoredPassword(store_));
    remote_->SetMqttStatus([this] { return mqtt_ ? mqtt_->Status() : std::nullopt; });
}

void MainWindow::CreateOverlayAndProgramSheet() {
    overlay_ = new OverlayController(doc_, store_, *graphView, paramTable, *commentsMenu_, this);
    overlay_->Connect(*menu_);
    const ProgramSheetContext sheet{
        Tables(),
        store_,
        *this,
        [this] { measurementList->RebuildListColumns(); },
        [this] { return overlay_->Settings(); },
        [this](const OverlaySettings& values) { overlay_->ApplySettings(values); },
        [this](const RemoteSettings& settings) {
            remote_->Follow(settings, RemotePageLogic::StoredToken(store_));
        },
        [this](const MqttSettings& settings) {
            mqtt_->Follow(settings, MqttPageLogic::StoredPassword(store_));
        }};
    (new ProgramSettingsController(*this, sheet))->Connect(*menu_);
}

ProgramTables MainWindow::Tables() {
    return {doc_, paramTable, columnTable, graphTable, colorTable};
}

UnitJobRunner& MainWindow::LinkJobs() const {
    return *linkThread_;
}

void MainWindow::OpenUnitSheet() {
    const UnitPageContext context{doc_, Jobs(), [this] { return bAutoWrite != 0; },
                                  [this] { controlForm->RefreshFromDocument(); },
                                  [this] { return settingsMenu_->VerifyWrites(); }};
    UnitSheet sheet(context, this);
    sheet.exec();
}

void MainWindow::FocusPane(int step) {
    const std::array<QWidget*, 3> panes{graphView, measurementList, controlForm};
    int current = 0;
    const QWidget* focus = focusWidget();
    for (int i = 0; i < 3; ++i) {
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            current = i;
    }
    for (int n = 1; n <= 3; ++n) {
        QWidget* pane = panes[(current + step * n + 3 * n) % 3];
        if (pane->isVisible() && pane->width() > 0) {
            FirstFocusable(pane)->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void MainWindow::InitialUpdateViews() {
    controlForm->InitialUpdate();
    graphView->InitialUpdate();
}

void MainWindow::FillGraphSelector() {
    graphCommands_->FillGraphSelector();
}

void MainWindow::ResetGraphRange(int j) {
    graphCommands_->ResetGraphRange(j);
}

void MainWindow::CopyGraphRanges() {
    graphCommands_->CopyGraphRanges();
}

void MainWindow::OnActivated() {
    CopyGraphRanges();
    graphView->Invalidate(true);
    settingsMenu_->Activate();
    controlForm->RefreshFromDocument();
}

void MainWindow::Exit() {
    const bool logging = doc_.Log().bLogOpen != 0;
    const bool counting = countdownMenu_->State().Running();
    if ((logging || counting) &&
        !OperatorDialogs::Current().AskYesNo(this, ExitQuestion(logging, counting)))
        return;
    logControls_->CloseLog();
    close();
}

QString MainWindow::ExitQuestion(bool logging, bool counting) {
    QString question;
    if (logging)
        question += tr("Открыт лог файл %1: он будет закрыт.\n").arg(doc_.Log().LogFileName);
    if (counting)
        question += tr("Идёт обратный отсчёт: после выхода он не остановит контроллер.\n");
    return question + tr("Выйти из программы?");
}

void MainWindow::SaveSettingsAndClose() {
    settingsMenu_->SaveToRegistry();
    close();
}

void MainWindow::OnTimerTick() {
    // A message box opened inside a tick runs its own loop, where the next
    // tick would otherwise start a second poll in the middle of the first.
    if (inTick_)
        return;
    inTick_ = true;
    // The ticks are counted on the schedule, the timer only wakes the window:
    // a second it did not run (stopped, asleep, busy) still counts. A call
    // between two ticks of the schedule is one tick.
    const long long ticks = std::max<long long>(schedule_->TakeDue(), 1);
    cycle_->Tick(ticks);
    UpdatePanes();
    if (remote_)
        remote_->OnTick();
    if (mqtt_)
        mqtt_->OnTick();
    if (countdownMenu_->OnTick(ticks))
        sound_->Play(SystemSound::Information);
    inTick_ = false;
    RestartTimer();
}

void MainWindow::RestartTimer() {
    if (destroyed_ || closePending_ || !timer_->isActive())
        return;
    // Woken just after the next tick is due, so that it is never found early.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(schedule_->UntilNext());
    timer_->start(static_cast<int>(wait.count()) + 1);
}

// The countdown's pane is the countdown controller's: it steps it on the tick.
void MainWindow::UpdatePanes() {
    status_->SetClockText(platform_clock::Now().toString(QStringLiteral("dd.MM.yy HH:mm:ss")));
    status_->SetCounterText(QString::asprintf("%6d", doc_.Monitoring().iCurTime));
}

QSize MainWindow::ClientSize() const {
    const QMenuBar* bar = menuBar();
    const int menu = bar && bar->isVisibleTo(this) ? bar->height() : 0;
    return QSize(width(), height() - menu);
}

void MainWindow::FitPanes() {
    // The first size change comes before the window has placed its children.
    if (QLayout* frameLayout = layout())
        frameLayout->setGeometry(rect());
    if (QLayout* centralLayout = centralWidget()->layout())
        centralLayout->activate();
    const QSize client = ClientSize();
    const auto cols = sizes_.FitPanes(client.width(), client.height());
    const auto s =
        WindowSizes::LayOut(columns_->width() - columns_->handleWidth(), cols.left, cols.form);
    columns_->setSizes({s.first, s.last});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const bool restored =
        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (sizes_.OnSizeChanged(restored, layoutReady_, width(), height()))
        FitPanes();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (linkThread_->Busy() && !destroyed_) {
        event->ignore();
        CloseWhenJobsEnd();
        return;
    }
    OnDestroy();
    event->accept();
}

void MainWindow::CloseWhenJobsEnd() {
    if (timer_)
        timer_->stop();  // no new polls
    if (closePending_)
        return;
    closePending_ = true;
    auto* check = new QTimer(this);
    connect(check, &QTimer::timeout, this, [this, check] {
        if (linkThread_->Busy())
            return;
        check->deleteLater();
        closePending_ = false;
        close();
    });
    check->start(kJobEndCheckMs);
}

void MainWindow::OnDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    if (timer_)
        timer_->stop();
    // The server goes first: no stop it takes may reach a link thread that ends.
    delete remote_;
    remote_ = nullptr;
    delete mqtt_;
    mqtt_ = nullptr;
    // The job under way ends within its timeouts and its done still runs, so
    // no sample or message is lost; afterwards the port is free to close.
    linkThread_->Shutdown();
    sizes_.Store(store_);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // Opened after the drop has finished, so that the activation's messages
    // do not run inside the drag and drop.
    QTimer::singleShot(0, this, [this, path] { emit fileDropped(path); });
}
