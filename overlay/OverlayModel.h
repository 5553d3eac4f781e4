#pragma once

#include "files/CommentMarks.h"
#include "files/DataLogContents.h"
#include "graph/RateSeries.h"
#include "graph/RateTraces.h"
#include "graph/ReferenceTraces.h"
#include "model/SampleHistory.h"
#include "overlay/OverlayPainter.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class LogRun;
class LogTraces;

// What the graph view shows besides its graphs, for the live history or for a
// recorded run: a reference run behind them, the comments file's marks and the
// rates of the temperatures. It owns the reference run and the rate series
// and places the marks; its painter is what the graph painter is given.
class OverlayModel {
public:
    // Over the live history; `period`: seconds a sample.
    OverlayModel(const SampleHistory& history, int period);
    // Over a recorded run, which must outlive this.
    explicit OverlayModel(const LogRun& run);
    ~OverlayModel();

    OverlayModel(const OverlayModel&) = delete;
    OverlayModel& operator=(const OverlayModel&) = delete;

    OverlayPainter& Painter() { return painter_; }

    // The reference: run `run` of `contents`, read from `path`. Its columns
    // are matched to the graphs by parameter, else by name.
    void SetReference(std::unique_ptr<DataLogContents> contents, int run, const QString& path);
    void ClearReference();
    // Gives the reference's log away (to a model of another run); none is
    // left here.
    std::unique_ptr<DataLogContents> TakeReference();
    bool HasReference() const { return reference_ != nullptr; }
    ReferenceTraces* Reference() const { return reference_.get(); }
    const QString& ReferencePath() const { return referencePath_; }
    int ReferenceRun() const { return referenceRun_; }
    // Seconds the reference is moved by; kept while there is none, too.
    void SetShift(double seconds);
    double Shift() const { return shift_; }
    // Seconds a sample of the graphs (the live period may change).
    void SetPeriod(int seconds);

    void ShowRates(bool shown);
    bool RatesShown() const { return painter_.rates != nullptr; }
    void SetRateWindow(double seconds);
    double RateWindow() const { return rates_.WindowSeconds(); }
    RateTraces* Rates() const { return RatesShown() ? painter_.rates : nullptr; }

    void SetMarks(std::vector<CommentMark> marks);
    const std::vector<CommentMark>& Marks() const { return marks_; }
    // Places the marks on the axis again: the live history's first sample was
    // taken at `firstSampleTime` (unused for a recorded run).
    void PlaceMarks(const QDateTime& firstSampleTime = {});

    // The live history was cleared: its rates start again.
    void HistoryCleared();

private:
    std::vector<int> ReferenceColumns(const LogRun& reference) const;

    const SampleHistory* history_ = nullptr;
    const LogRun* run_ = nullptr;
    int period_ = 1;
    std::unique_ptr<RateInput> rateInput_;
    RateTraces rates_;
    std::unique_ptr<DataLogContents> referenceContents_;
    std::unique_ptr<LogTraces> referenceTraces_;
    std::unique_ptr<ReferenceTraces> reference_;
    QString referencePath_;
    int referenceRun_ = -1;
    double shift_ = 0.0;
    std::vector<CommentMark> marks_;
    OverlayPainter painter_;
};
