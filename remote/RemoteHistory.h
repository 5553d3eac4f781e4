#pragma once

#include "graph/HistorySummary.h"
#include "model/SampleHistory.h"
#include "remote/RemoteRequest.h"
#include "remote/RemoteState.h"

#include <QByteArray>

#include <vector>

// The server's own copy of the run's samples with the graph's summaries over
// them, so that a history of an hour or of a week is answered at the same cost:
// each bucket's first, last, lowest and highest value read from the summaries.
class RemoteHistory {
public:
    // Takes the state's sample when it is a new one; a lower sample number
    // means the run started again.
    void Take(const RemoteState& state);
    void Clear();

    std::size_t Size() const { return samples_.size(); }

    // `{"from":S,"to":S,"series":[{"name":..,"colour":..,"buckets":[[seconds,
    // first,last,min,max],..]},..]}` for the parameters of the latest state.
    QByteArray Json(const remote_request::HistoryQuery& query) const;

private:
    SampleHistory samples_;
    HistorySummary summary_;
    std::vector<RemoteParameter> parameters_;
    long long lastSample_ = 0;
};
