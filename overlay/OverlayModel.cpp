/*
 * Keeps the data behind the overlay and hands the painter plain pointers to it. Either history_ or
 * run_ is set, by the constructor used, and that choice decides how reference columns are matched
 * and marks placed. A null pointer in the painter means that layer is off, so the setters here
 * must keep those pointers in step with the owned objects. SetMarks only stores; the marks drawn
 * change with PlaceMarks.
 */
#include "overlay/OverlayModel.h"

#include "files/LogRun.h"
#include "graph/HistoryRateInput.h"
#include "graph/LogTraces.h"
#include "overlay/LogRateInput.h"
#include "overlay/MarkPlacement.h"
#include "parameters/ParamTable.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<RateInput> RunRates(const LogRun& run) {
    return std::make_unique<LogRateInput>(run);
}

}  // namespace

// rates_ is built from *rateInput_, so rateInput_ has to stay declared before it. The history is
// kept by address and must outlive the model.
OverlayModel::OverlayModel(const SampleHistory& history, int period)
    : history_(&history),
      period_(period > 0 ? period : 1),
      rateInput_(std::make_unique<HistoryRateInput>(history)),
      rates_(*rateInput_) {}

OverlayModel::OverlayModel(const LogRun& run)
    : run_(&run), period_(run.PeriodSeconds()), rateInput_(RunRates(run)), rates_(*rateInput_) {}

OverlayModel::~OverlayModel() = default;

// Entry i is the reference column for the graph whose param is i: a parameter number over the live
// history, a column index over a run. If run column 0 holds parameter 4 and the reference has that
// in column 2, entry 0 is 2.
std::vector<int> OverlayModel::ReferenceColumns(const LogRun& reference) const {
    std::vector<int> columns;
    if (!run_) {
        for (int p = 0; p < ParamTable::kCount; ++p)
            columns.push_back(reference.ColumnOfParam(p));
        return columns;
    }
    for (const LogColumn& c : run_->Columns()) {
        const int byParam = c.param >= 0 ? reference.ColumnOfParam(c.param) : -1;
        columns.push_back(byParam >= 0 ? byParam : reference.ColumnNamed(c.name));
    }
    return columns;
}

void OverlayModel::SetReference(std::unique_ptr<DataLogContents> contents, int run,
                                const QString& path) {
    // The old reference goes first, so a null log or a run index out of range leaves none at all.
    ClearReference();
    if (!contents || run < 0 || run >= static_cast<int>(contents->runs.size()))
        return;
    referenceContents_ = std::move(contents);
    const LogRun& chosen = referenceContents_->runs[static_cast<std::size_t>(run)];
    referenceTraces_ = std::make_unique<LogTraces>(chosen);
    reference_ =
        std::make_unique<ReferenceTraces>(*referenceTraces_, ReferenceColumns(chosen), period_);
    // A shift set while there was no reference takes effect here.
    reference_->SetShift(shift_);
    referencePath_ = path;
    referenceRun_ = run;
    painter_.reference = reference_.get();
}

// Users go before what they use: the painter's pointer, then the traces, then the log whose run
// they were built on.
void OverlayModel::ClearReference() {
    painter_.reference = nullptr;
    reference_.reset();
    referenceTraces_.reset();
    referenceContents_.reset();
    referencePath_.clear();
    referenceRun_ = -1;
}

std::unique_ptr<DataLogContents> OverlayModel::TakeReference() {
    // Moved out before the clearing, which would otherwise destroy the log.
    std::unique_ptr<DataLogContents> contents = std::move(referenceContents_);
    ClearReference();
    return contents;
}

void OverlayModel::SetShift(double seconds) {
    shift_ = seconds;
    if (reference_)
        reference_->SetShift(seconds);
}

void OverlayModel::SetPeriod(int seconds) {
    period_ = seconds > 0 ? seconds : 1;
    if (reference_)
        reference_->SetPeriod(period_);
}

void OverlayModel::ShowRates(bool shown) {
    painter_.rates = shown ? &rates_ : nullptr;
}

void OverlayModel::SetRateWindow(double seconds) {
    rates_.SetWindow(seconds);
}

void OverlayModel::SetMarks(std::vector<CommentMark> marks) {
    marks_ = std::move(marks);
}

void OverlayModel::PlaceMarks(const QDateTime& firstSampleTime) {
    if (run_) {
        // Assigning replaces the earlier placement, so repeated calls do not pile up marks.
        // Restarts are appended after the comments, leaving the list unsorted by sample.
        painter_.marks = mark_placement::OnRun(marks_, *run_);
        for (const std::int64_t sample : run_->Restarts())
            painter_.marks.push_back(
                {sample, QCoreApplication::translate("OverlayModel", "Сброс данных")});
    } else {
        painter_.marks = mark_placement::OnHistory(marks_, *history_, firstSampleTime, period_);
    }
}

void OverlayModel::HistoryCleared() {
    rates_.Clear();
}
