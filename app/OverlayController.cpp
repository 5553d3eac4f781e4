/*
 * Keeps the stored overlay settings, the model the graph view draws from and the menu items in
 * step. Commands change the settings and the model together, then store, refresh the menu items
 * where the reference came or went, and redraw. Marks take another path: they are appended to the
 * comments file and read back from it, so the file stays their only source. Connect must follow
 * construction, since it finds the actions and loads the stored reference.
 */
#include "app/OverlayController.h"

#include "app/CommandIds.h"
#include "app/CommentsController.h"
#include "app/MainMenu.h"
#include "files/CommentMarks.h"
#include "files/CommentsFile.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "platform/Clock.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/dialogs/ReferencePicker.h"
#include "ui/views/GraphMouse.h"
#include "ui/views/GraphView.h"

#include <QAction>
#include <QFileInfo>

#include <cmath>

namespace {
constexpr double kSecondsPerMinute = 60.0;
}

OverlayController::OverlayController(Document& doc, SettingsStore& store, GraphView& view,
                                     const ParamTable& params, CommentsController& comments,
                                     QWidget* window)
    : QObject(window),
      doc_(doc),
      store_(store),
      view_(view),
      params_(params),
      comments_(comments),
      window_(window),
      settings_(OverlaySettings::Read(store)),
      model_(doc.Samples, doc.Monitoring().TimerPeriod),
      watched_(&view) {
    // The model gets the stored values before the view sees it. The reference itself waits for
    // Connect, where a failed load can be reported.
    model_.SetShift(settings_.shiftSeconds);
    model_.SetRateWindow(settings_.rateWindow);
    model_.ShowRates(settings_.showRate);
    view_.SetOverlay(&model_);
}

OverlayController::~OverlayController() {
    // The window's children go in the order they came: the view may be gone.
    if (watched_)
        watched_->SetOverlay(nullptr);
}

void OverlayController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kAddReference), &QAction::triggered, this,
            &OverlayController::AddReference);
    shift_ = menu.Action(cmd::kShiftReference);
    connect(shift_, &QAction::triggered, this, &OverlayController::ShiftReference);
    remove_ = menu.Action(cmd::kRemoveReference);
    connect(remove_, &QAction::triggered, this, &OverlayController::RemoveReference);
    rate_ = menu.Action(cmd::kRate);
    // Checked before the signal is connected, so that restoring the stored state does not run
    // ShowRates and write the settings again.
    rate_->setChecked(settings_.showRate);
    connect(rate_, &QAction::toggled, this, &OverlayController::ShowRates);
    connect(menu.Action(cmd::kMark), &QAction::triggered, this, &OverlayController::PlaceMark);
    connect(&comments_, &CommentsController::commentsChanged, this,
            &OverlayController::ReloadMarks);
    view_.Mouse().AddContextActions(
        {menu.Action(cmd::kAddReference), shift_, remove_, rate_, menu.Action(cmd::kMark)});
    // Only the setting is updated here, in whole seconds: 89.6 is stored as 90. The model's shift
    // is not set and no redraw is asked for.
    view_.Mouse().OnReferenceShifted([this](double seconds) {
        settings_.shiftSeconds = static_cast<int>(std::lround(seconds));
        Store();
    });

    if (!settings_.referenceFile.isEmpty()) {
        QString error;
        std::optional<PickedReference> picked =
            PickedReference::Load(settings_.referenceFile, settings_.referenceRun, params_,
                                  doc_.Monitoring().TimerPeriod, error);
        if (picked) {
            model_.SetReference(std::move(picked->contents), picked->run, picked->path);
        } else {
            // Both the file and the run are cleared and stored, so the next start does not try the
            // same reference and show the notice again.
            OperatorDialogs::Current().Notice(window_, error);
            settings_.referenceFile.clear();
            settings_.referenceRun = -1;
            Store();
        }
    }
    UpdateActions();
    Redraw();
}

void OverlayController::Store() {
    settings_.Write(store_);
}

void OverlayController::UpdateActions() {
    // The action pointers are null until Connect has run.
    if (shift_)
        shift_->setEnabled(model_.HasReference());
    if (remove_)
        remove_->setEnabled(model_.HasReference());
}

void OverlayController::Redraw() {
    view_.Invalidate(true);
}

void OverlayController::AddReference() {
    std::optional<PickedReference> picked =
        PickedReference::Ask(window_, store_, params_, doc_.Monitoring().TimerPeriod);
    if (!picked)
        return;
    // The absolute path is stored, so the reference is found at the next start whatever the
    // working directory is then.
    settings_.referenceFile = QFileInfo(picked->path).absoluteFilePath();
    settings_.referenceRun = picked->run;
    model_.SetReference(std::move(picked->contents), picked->run, settings_.referenceFile);
    Store();
    UpdateActions();
    Redraw();
}

void OverlayController::ShiftReference() {
    if (!model_.HasReference())
        return;
    // The dialog works in minutes, while the settings and the model keep seconds, so the limit and
    // the current shift are divided by 60 for it.
    const double limit = OverlaySettings::kMaxShiftSeconds / kSecondsPerMinute;
    const std::optional<double> minutes = OperatorDialogs::Current().AskNumber(
        window_, tr("Сдвинуть эталон"), tr("Сдвиг эталона, минут (вперёд +, назад −)"),
        model_.Shift() / kSecondsPerMinute, -limit, limit, 1);
    if (!minutes)
        return;
    // Rounded to a whole second: an answer of 2.5 minutes becomes 150.
    settings_.shiftSeconds = static_cast<int>(std::lround(*minutes * kSecondsPerMinute));
    model_.SetShift(settings_.shiftSeconds);
    Store();
    Redraw();
}

// Forgets the file and the run but leaves shiftSeconds in the settings. UpdateActions then
// disables the shift and remove commands.
void OverlayController::RemoveReference() {
    model_.ClearReference();
    settings_.referenceFile.clear();
    settings_.referenceRun = -1;
    Store();
    UpdateActions();
    Redraw();
}

// Connected to toggled rather than triggered, so it also runs when code changes the check mark.
void OverlayController::ShowRates(bool shown) {
    model_.ShowRates(shown);
    settings_.showRate = shown;
    Store();
    Redraw();
}

void OverlayController::PlaceMark() {
    if (doc_.Log().CommentsFile == nullptr || !doc_.Log().CommentsFile->IsOpen()) {
        if (!OperatorDialogs::Current().AskYesNo(
                window_, tr("Отметки записываются в файл комментариев, но он не открыт.\n"
                            "Открыть файл комментариев?")))
            return;
        comments_.OpenCommentDialog();
        // Checked again because the dialog can end without a file being opened; the mark is then
        // given up.
        if (doc_.Log().CommentsFile == nullptr || !doc_.Log().CommentsFile->IsOpen())
            return;
    }
    // The time is taken before the text is asked for, so the mark carries the moment of the
    // command and not the moment the typing ended.
    const QDateTime now = platform_clock::Now();
    const std::optional<QString> text = OperatorDialogs::Current().AskText(
        window_, tr("Отметка"), tr("Текст отметки"), settings_.markTexts, true);
    if (!text)
        return;
    CommentsFile& file = *doc_.Log().CommentsFile;
    if (!file.Append(comment_marks::MarkLine(now, *text))) {
        OperatorDialogs::Current().Message(window_, file.LastError());
        return;
    }
    ReloadMarks();
}

// Starts from an empty list and hands it over in every case, so closing the file or failing to
// read it removes the old marks from the graph.
void OverlayController::ReloadMarks() {
    std::vector<CommentMark> marks;
    if (doc_.Log().CommentsFile != nullptr && doc_.Log().CommentsFile->IsOpen()) {
        QString error;
        // Drops whatever was read before the failure, so a partial set is not shown.
        if (!comment_marks::ReadCommentMarks(doc_.Log().CommentsFile->Path(), marks, error))
            marks.clear();
    }
    model_.SetMarks(std::move(marks));
    Redraw();
}

// Takes just these two fields. The reference, the shift and the rate switch change through this
// object's own commands, so differing values in the passed settings do not overwrite them.
void OverlayController::ApplySettings(const OverlaySettings& settings) {
    settings_.markTexts = settings.markTexts;
    settings_.rateWindow = settings.rateWindow;
    model_.SetRateWindow(settings_.rateWindow);
    Redraw();
}
