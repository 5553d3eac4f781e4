/*
 * Feeds a recorded run to the rate code by passing its count, times and values straight through;
 * only HasRate decides anything, turning away column indices the run lacks.
 */
#include "overlay/LogRateInput.h"

#include "files/LogRun.h"
#include "graph/HistoryRateInput.h"

std::int64_t LogRateInput::Count() {
    return run_.Samples();
}

double LogRateInput::Seconds(std::int64_t sample) {
    return run_.Time(sample);
}

double LogRateInput::Value(int column, std::int64_t sample) {
    return run_.Value(column, sample);
}

bool LogRateInput::HasRate(int column) {
    if (column < 0 || column >= static_cast<int>(run_.Columns().size()))
        return false;
    return HistoryRateInput::IsTemperature(run_.Columns()[static_cast<std::size_t>(column)].param);
}
