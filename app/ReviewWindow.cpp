/*
 * Shows one recorded log in its own window. The constructor starts the loader and a timer;
 * PollLoader follows the progress and hands the result to Finish, which either closes the window
 * or builds the bars and shows a run. ShowRun makes new views for each choice of run, while the
 * overlay's reference, shift, marks and rates are carried over by RenewOverlay. The views draw on
 * the document, traces, graphs and overlay held by the window, so they must be deleted before any
 * of these is replaced or destroyed. Overlay commands change the model, then have the view
 * redrawn.
 */
#include "app/ReviewWindow.h"

#include "app/CommandIds.h"
#include "app/GraphCommands.h"
#include "app/MainMenu.h"
#include "app/ReportSaver.h"
#include "desktop/RecentFolders.h"
#include "files/CommentMarks.h"
#include "graphview/GraphViewState.h"
#include "logplot/LogPicture.h"
#include "measurementlist/LogTableModel.h"
#include "model/Document.h"
#include "overlay/OverlayModel.h"
#include "ui/common/LabelledComboBox.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/common/WaitCursor.h"
#include "ui/dialogs/ReferencePicker.h"
#include "ui/views/GraphMouse.h"
#include "ui/views/GraphSelector.h"
#include "ui/views/GraphView.h"
#include "ui/views/MeasurementList.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kPollMs = 50;
// The loader's progress is scaled to whole steps for the bar: 0.25 becomes 250.
constexpr int kProgressSteps = 1000;
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// Picks the Russian form for a count. The last two digits are tested first, since 11 to 14 break
// the rule of the last digit: 112 takes "строк" although it ends in 2, while 22 takes "строки" and
// 21 "строка".
QString LinesWord(std::int64_t n) {
    const std::int64_t tens = n % 100;
    const std::int64_t ones = n % 10;
    if (tens >= 11 && tens <= 14)
        return ReviewWindow::tr("строк");
    // One line apart from 21, 31..., which take the singular in Russian only.
    if (n == 1)
        return ReviewWindow::tr("строка", "one line");
    if (ones == 1)
        return ReviewWindow::tr("строка", "21, 31... lines");
    if (ones >= 2 && ones <= 4)
        return ReviewWindow::tr("строки");
    return ReviewWindow::tr("строк");
}

}  // namespace

ReviewWindow::ReviewWindow(const QString& path, const Settings& settings, SettingsStore& store,
                           QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      path_(path),
      settings_(settings),
      store_(store),
      loader_(settings.params, settings.period) {
    // The window must be made with new, and a pointer to it is dead after closing. Finish relies
    // on this when a log is refused.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Korvel — %1").arg(QFileInfo(path).fileName()));
    // Comes before the timer is started, because PollLoader writes to the progress bar made here.
    BuildStatus();
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &ReviewWindow::PollLoader);
    loader_.Start(path_);
    poll_->start();
}

// Members such as overlay_, doc_ and result_ are destroyed before QMainWindow deletes its child
// widgets, so leaving the views to the base class would have them outlive their data. commands_
// goes first since it was given the view. Before a run is shown it is null, and the central widget
// is only the label with the path.
ReviewWindow::~ReviewWindow() {
    // The views go before the run they show.
    delete commands_;
    delete centralWidget();
}

void ReviewWindow::BuildStatus() {
    state_ = new QLabel(tr("Чтение журнала данных…"), this);
    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(tr("Чтение журнала данных"));
    progress_->setRange(0, kProgressSteps);
    cancel_ = new QPushButton(tr("Отмена"), this);
    cancel_->setAccessibleName(cancel_->text());
    connect(cancel_, &QPushButton::clicked, this, &ReviewWindow::CancelLoading);
    statusBar()->addWidget(state_);
    statusBar()->addWidget(progress_, 1);
    statusBar()->addWidget(cancel_);
    // Fills the window with the file's full path until ShowRun puts the views in its place.
    auto* waiting = new QLabel(QFileInfo(path_).absoluteFilePath(), this);
    waiting->setAlignment(Qt::AlignCenter);
    setCentralWidget(waiting);
}

// The timer doubles as the loading flag: it runs from the constructor until PollLoader has seen
// the loader finish.
bool ReviewWindow::Loading() const {
    return poll_->isActive();
}

// Only asks the loader to stop. The timer goes on, and the window closes through PollLoader and
// Finish once the loader reports that it has ended. The disabled button shows that the request was
// taken.
void ReviewWindow::CancelLoading() {
    loader_.Cancel();
    cancel_->setEnabled(false);
}

void ReviewWindow::PollLoader() {
    progress_->setValue(static_cast<int>(loader_.Progress() * kProgressSteps));
    if (!loader_.Finished())
        return;
    // Stopped before Finish, which may show a message: a tick arriving meanwhile would take the
    // result a second time. It also makes Loading() false by the time `loaded` is emitted.
    poll_->stop();
    Finish(loader_.Take());
}

void ReviewWindow::Finish(LogLoader::Result result) {
    // removeWidget takes the widgets out of the bar without deleting them; they remain children of
    // the window and go with it.
    statusBar()->removeWidget(progress_);
    statusBar()->removeWidget(cancel_);
    progress_->hide();
    cancel_->hide();
    if (!result.ok) {
        const QString message = FailureMessage(path_, result.failure, result.error);
        // The notice belongs to the parent window, because this one is about to close and be
        // deleted.
        if (!message.isEmpty())
            OperatorDialogs::Current().Notice(parentWidget(), message);
        // Emitted before close, while receivers can still use the window.
        emit loaded(false);
        close();
        return;
    }
    // The order matters: BuildBars reads the runs from result_, and ShowRun needs the document,
    // menu and selector that BuildBars makes.
    result_ = std::move(result);
    BuildBars();
    ShowRun(result_.run);
    emit loaded(true);
    const QString skipped = SkippedMessage(*result_.contents);
    if (!skipped.isEmpty())
        OperatorDialogs::Current().Notice(this, skipped);
}

void ReviewWindow::BuildBars() {
    // The review has a Document of its own, so its grid and zoom commands work on this one and not
    // on the live window's.
    doc_ = std::make_unique<Document>(store_);
    doc_->GraphView().bShowGrid = settings_.showGrid ? 1 : 0;
    doc_->GraphView().iHLineDiv = settings_.hLineDiv;

    // The tool bars and the graph's context menu use the same actions from this menu, so enabling
    // or checking one changes it in all these places.
    menu_ = new MainMenu(this);
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setAccessibleName(bar->windowTitle());
    bar->setIconSize(QSize(16, 16));
    for (int id : {cmd::kGrid, cmd::kZoomInX, cmd::kZoomOutX, cmd::kZoomInY, cmd::kZoomOutY})
        bar->addAction(menu_->Action(id));
    QAction* report = menu_->Action(cmd::kRunReport);
    bar->addAction(report);
    bar->widgetForAction(report)->setAccessibleName(report->text());
    selector_ = new GraphSelector(bar);
    bar->addWidget(selector_);
    addToolBar(Qt::TopToolBarArea, bar);

    auto* overlayBar = new QToolBar(tr("Сравнение"), this);
    overlayBar->setAccessibleName(overlayBar->windowTitle());
    overlayBar->setIconSize(QSize(16, 16));
    for (int id : {cmd::kAddReference, cmd::kShiftReference, cmd::kRemoveReference, cmd::kOpenMarks,
                   cmd::kRate}) {
        QAction* action = menu_->Action(id);
        overlayBar->addAction(action);
        overlayBar->widgetForAction(action)->setAccessibleName(action->toolTip());
    }
    addToolBar(Qt::TopToolBarArea, overlayBar);
    connect(menu_->Action(cmd::kAddReference), &QAction::triggered, this,
            &ReviewWindow::AddReference);
    connect(menu_->Action(cmd::kShiftReference), &QAction::triggered, this,
            &ReviewWindow::ShiftReference);
    connect(menu_->Action(cmd::kRemoveReference), &QAction::triggered, this,
            &ReviewWindow::RemoveReference);
    connect(menu_->Action(cmd::kOpenMarks), &QAction::triggered, this, &ReviewWindow::OpenMarks);
    connect(menu_->Action(cmd::kRate), &QAction::toggled, this, &ReviewWindow::ShowRates);
    connect(menu_->Action(cmd::kRunReport), &QAction::triggered, this, &ReviewWindow::SaveReport);

    const std::vector<LogRun>& runs = result_.contents->runs;
    if (runs.size() < 2)
        return;
    // A log with appended runs: each can be chosen.
    bar->addSeparator();
    auto* label = new QLabel(tr("Запись"), bar);
    bar->addWidget(label);
    runSelector_ = new LabelledComboBox(tr("Запись"), bar);
    label->setBuddy(runSelector_);
    // Items are added in the order of the runs, so an item's index is the run's index and can go
    // straight to ShowRun. Only the text counts from 1: run 0 reads "1: ...".
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runSelector_->addItem(tr("%1: %2, отсчётов %3")
                                  .arg(i + 1)
                                  .arg(runs[i].StartTime().toString(kTimeFormat))
                                  .arg(runs[i].Samples()));
    }
    runSelector_->setCurrentIndex(result_.run);
    bar->addWidget(runSelector_);
    // `activated` comes only from a choice by the user, so setting the current index in code does
    // not show the run again.
    connect(runSelector_, &QComboBox::activated, this, &ReviewWindow::ShowRun);
}

// Replaces the views by new ones for run `index`; an index out of range changes nothing. It is
// used both for the first showing and for each later choice, so the pointers View() and List()
// gave before are dead afterwards. The old views go first, then traces, graphs and overlay are
// renewed, and the view gets its first update when all of them are in place.
void ReviewWindow::ShowRun(int index) {
    const std::vector<LogRun>& runs = result_.contents->runs;
    if (index < 0 || index >= static_cast<int>(runs.size()))
        return;
    // The views of the run shown before go first; then its traces.
    delete commands_;
    commands_ = nullptr;
    // Deleted now: the window's own replacement would delete them later, after
    // the document they observe may be gone.
    delete takeCentralWidget();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    setCentralWidget(splitter);
    const LogRun& run = runs[static_cast<std::size_t>(index)];
    // The loader has already made the traces of its own run, so the first showing uses those.
    // Going from run 2 to run 0 builds new ones, and the assignment frees the old, which no view
    // may still be drawing from. result_.run follows, since SaveReport takes the run and its
    // traces from there.
    if (index != result_.run || !result_.traces) {
        const WaitCursor wait;
        result_.traces = std::make_unique<LogTraces>(run);
        result_.run = index;
    }
    // Kept as a member because the legend callback below reads it each time it is called, long
    // after this method has returned.
    graphs_ = LogGraphs::Of(run, settings_.graphs, settings_.params);
    graphs_.ApplyTo(*doc_, graphs_.TimeBar());

    view_ = new GraphView(*doc_, graphs_.graphs, settings_.colours, *result_.traces, splitter);
    view_->Mouse().RememberFoldersIn(store_);
    // `run` refers to an element of result_.contents->runs, not to a local, so the callback may
    // hold it as long as the contents stay unchanged. overlay_ is looked up at each call, as
    // RenewOverlay sets it only later.
    view_->SetLegendTitle([this, &run] {
        QStringList title{GraphLegend::RunLine(path_, run.StartTime())};
        if (overlay_)
            title << GraphLegend::OverlayLines(*overlay_);
        return title;
    });
    view_->SetLegendParam([this, &run](int graph) { return LogColumnParam(run, graphs_, graph); });
    // Needs the new view_, to which it gives the overlay and the context actions.
    RenewOverlay(run);
    list_ = new QTableView(splitter);
    MeasurementList::ApplyListLook(*list_);
    // The model is a child of the list and is deleted with it, so changing the run needs no
    // separate step for rows_.
    rows_ = new LogTableModel(run, settings_.columns, list_);
    list_->setModel(rows_);
    splitter->addWidget(view_);
    splitter->addWidget(list_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    // commands_ is not part of the splitter, so deleting the central widget does not remove it;
    // that is why ShowRun and the destructor delete it themselves.
    commands_ = new GraphCommands(*doc_, *view_, *selector_, graphs_.graphs, settings_.colours,
                                  settings_.params, this);
    commands_->Connect(*menu_);
    commands_->FillGraphSelector();
    view_->InitialUpdate();
    setWindowTitle(TitleOf(path_, run));
    state_->setText(tr("Отсчётов: %1").arg(run.Samples()));
}

// An overlay is bound to one run, so a change of run needs a new model. What the user has set up
// is moved into it: shift, marks, rates and reference. On the first call there is no earlier
// overlay and the new one starts empty.
void ReviewWindow::RenewOverlay(const LogRun& run) {
    auto next = std::make_unique<OverlayModel>(run);
    if (overlay_) {
        next->SetShift(overlay_->Shift());
        next->SetMarks(overlay_->Marks());
        next->ShowRates(overlay_->RatesShown());
        // Run and path are read before TakeReference, because arguments of one call have no fixed
        // order and the reference might be gone when they are asked for.
        const int referenceRun = overlay_->ReferenceRun();
        const QString referencePath = overlay_->ReferencePath();
        next->SetReference(overlay_->TakeReference(), referenceRun, referencePath);
    }
    // This destroys the old overlay. The only view that had it was deleted by ShowRun, so nothing
    // still draws from it.
    overlay_ = std::move(next);
    // The marks were carried over from another run and have to be placed again on this one.
    overlay_->PlaceMarks();
    view_->SetOverlay(overlay_.get());
    view_->Mouse().AddContextActions({menu_->Action(cmd::kAddReference),
                                      menu_->Action(cmd::kShiftReference),
                                      menu_->Action(cmd::kRemoveReference),
                                      menu_->Action(cmd::kOpenMarks), menu_->Action(cmd::kRate)});
    UpdateOverlayActions();
}

// Keeps the shift and remove commands enabled only while there is a reference. It must follow each
// change that adds or clears one, and each new overlay.
void ReviewWindow::UpdateOverlayActions() {
    const bool reference = overlay_ && overlay_->HasReference();
    menu_->Action(cmd::kShiftReference)->setEnabled(reference);
    menu_->Action(cmd::kRemoveReference)->setEnabled(reference);
}

void ReviewWindow::AddReference() {
    if (!overlay_)
        return;
    std::optional<PickedReference> picked =
        PickedReference::Ask(this, store_, settings_.params, settings_.period);
    if (!picked)
        return;
    // `picked` gives up its contents here and is not used for them again; an earlier reference is
    // replaced, while the shift is not set here.
    overlay_->SetReference(std::move(picked->contents), picked->run, picked->path);
    UpdateOverlayActions();
    view_->Invalidate(true);
}

void ReviewWindow::ShiftReference() {
    if (!overlay_ || !overlay_->HasReference())
        return;
    // 100 days either way, which is 144000 minutes.
    constexpr double kLimitMinutes = 100.0 * 24 * 60;
    const std::optional<double> minutes = OperatorDialogs::Current().AskNumber(
        this, tr("Сдвинуть эталон"), tr("Сдвиг эталона, минут (вперёд +, назад −)"),
        overlay_->Shift() / 60.0, -kLimitMinutes, kLimitMinutes, 1);
    if (!minutes)
        return;
    // The overlay keeps the shift in seconds while the dialog works in minutes, hence the division
    // by 60 above. Rounding gives whole seconds: 1.26 minutes is 75.6 and becomes 76.
    overlay_->SetShift(std::round(*minutes * 60.0));
    view_->Invalidate(true);
}

void ReviewWindow::RemoveReference() {
    if (!overlay_)
        return;
    overlay_->ClearReference();
    UpdateOverlayActions();
    view_->Invalidate(true);
}

void ReviewWindow::OpenMarks() {
    FileDialogSpec spec;
    spec.title = tr("Файл комментариев");
    spec.filters = {tr("Текстовые файлы (*.txt)"), tr("Все файлы (*.*)")};
    const QString path = RecentFolderDialogs(store_, FileKind::Comments).OpenFileName(this, spec);
    if (!path.isEmpty())
        ShowMarksOf(path);
}

// The file is read into a local list first, so a failed read leaves the shown marks and marksPath_
// as they were. Before the log has been read there is no overlay and the result is false without a
// message.
bool ReviewWindow::ShowMarksOf(const QString& path) {
    if (!overlay_)
        return false;
    std::vector<CommentMark> marks;
    QString error;
    if (!comment_marks::ReadCommentMarks(path, marks, error)) {
        OperatorDialogs::Current().Message(this, error);
        return false;
    }
    // Kept because SaveReport reads the comments again from this file instead of taking the
    // overlay's marks.
    marksPath_ = path;
    overlay_->SetMarks(std::move(marks));
    overlay_->PlaceMarks();
    view_->Invalidate(true);
    return true;
}

void ReviewWindow::SaveReport() {
    if (!overlay_ || !result_.contents)
        return;
    // Uses result_.run and result_.traces, which ShowRun keeps in step, so the report is of the
    // run on screen and not of the last one.
    RunReport::Sources sources =
        RunReport::Sources::Of(path_, *result_.contents, result_.run, *result_.traces,
                               settings_.params, settings_.graphs, settings_.colours);
    // With no marks opened marksPath_ is empty, which gives no comments and lets the report go on.
    // A file that cannot be read ends it here.
    if (!report_saver::ReadComments(this, marksPath_, sources.comments))
        return;
    if (overlay_->HasReference()) {
        // The report draws its own copy of the reference.
        LogLoader::Result reference =
            LogLoader::Load(overlay_->ReferencePath(), settings_.params, settings_.period);
        // The overlay keeps its reference for the view. If the file cannot be loaded again, the
        // report is made without a reference.
        if (reference.ok)
            sources.reference = {std::move(reference.contents), overlay_->ReferenceRun(),
                                 overlay_->ReferencePath(), overlay_->Shift()};
    }
    report_saver::Save(this, store_, std::move(sources));
}

void ReviewWindow::ShowRates(bool shown) {
    if (!overlay_)
        return;
    overlay_->ShowRates(shown);
    view_->Invalidate(true);
}

// Has three forms: start and stop when the stop time is valid; otherwise a note that the stop line
// is absent, with the time of the last sample if there is one.
QString ReviewWindow::TitleOf(const QString& path, const LogRun& run) {
    const QString name = QFileInfo(path).fileName();
    const QString start = run.StartTime().toString(kTimeFormat);
    const QDateTime stop = run.StopTime();
    if (stop.isValid())
        return QStringLiteral("Korvel — %1: %2 — %3").arg(name, start, stop.toString(kTimeFormat));
    // The program was killed or the power failed: no stop line was written.
    if (run.Samples() == 0)
        return tr("Korvel — %1: %2 — без строки окончания записи").arg(name, start);
    return tr("Korvel — %1: %2 — без строки окончания записи, последний отсчёт %3")
        .arg(name, start, run.DateTime(run.Samples() - 1).toString(kTimeFormat));
}

// Gives one text line for each refused header, joined without a trailing break. With none the
// result is empty, which SkippedMessage tests for.
QString ReviewWindow::RefusedHeadersMessage(const DataLogContents& contents) {
    QStringList lines;
    for (const DataLogContents::RefusedHeader& header : contents.refusedHeaders)
        lines << tr("Строка %1 файла %2 — заголовок из %3 названий, больше, чем берёт запись "
                    "(%4); строки данных под ним пропущены.")
                     .arg(header.line)
                     .arg(QFileInfo(contents.path).fileName())
                     .arg(header.names)
                     .arg(LogRun::kMaxColumns);
    return lines.join(QLatin1Char('\n'));
}

// Either part may be absent, and the line break goes in only between two that are present. When
// both are, the headers come first. An empty result tells Finish to show no message.
QString ReviewWindow::SkippedMessage(const DataLogContents& contents) {
    const QString headers = RefusedHeadersMessage(contents);
    if (contents.skippedCount == 0)
        return headers;
    const QString lines = SkippedLinesMessage(contents);
    return headers.isEmpty() ? lines : headers + QLatin1Char('\n') + lines;
}

QString ReviewWindow::SkippedLinesMessage(const DataLogContents& contents) {
    QStringList numbers;
    for (const std::int64_t line : contents.skippedLines)
        numbers << QString::number(line);
    // The word form follows the full count, not the number of lines listed. With 22 skipped it
    // reads "22 строки".
    QString text =
        tr("В файле %1 пропущено %2 %3 (неверное число полей или не число): %4")
            .arg(QFileInfo(contents.path).fileName(), QString::number(contents.skippedCount),
                 LinesWord(contents.skippedCount), numbers.join(QStringLiteral(", ")));
    // skippedLines may list fewer lines than skippedCount counts: with 25 skipped and 20 listed
    // the text ends in "и ещё 5".
    const std::int64_t more = contents.skippedCount - static_cast<std::int64_t>(numbers.size());
    if (more > 0)
        text += tr(" и ещё %1").arg(more);
    return text + QLatin1Char('.');
}

// An empty result means there is nothing to tell, and callers test for it before showing a box.
// `detail` is added only where opening or reading failed; the refusals of a wrong kind of file
// explain themselves. ReviewController uses this too for the live log.
QString ReviewWindow::FailureMessage(const QString& path, DataLogReader::Failure failure,
                                     const QString& detail) {
    const QString name = QFileInfo(path).fileName();
    switch (failure) {
        case DataLogReader::Failure::None:
        case DataLogReader::Failure::Cancelled:
            return {};
        case DataLogReader::Failure::NotALog:
            return tr("Файл %1 не является журналом данных: он не начинается строкой начала "
                      "записи (\"Start: \" и дата).")
                .arg(name);
        case DataLogReader::Failure::Binary:
            return tr("Файл %1 не является журналом данных: он содержит двоичные данные.")
                .arg(name);
        case DataLogReader::Failure::CannotOpen:
            return tr("Не удалось открыть файл %1.\n%2").arg(name, detail);
        case DataLogReader::Failure::ReadFailed:
            return tr("Ошибка чтения файла %1.\n%2").arg(name, detail);
    }
    // Reached only by a value that has no case above, as each case returns.
    return detail;
}
