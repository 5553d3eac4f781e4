/*
 * Gathers the document, the display tables, the countdown and the failed polls into one state; a
 * countdown that is not running gives an empty text.
 */
#include "app/WindowState.h"

#include "app/CountdownController.h"
#include "engine/Countdown.h"
#include "engine/MonitorCycle.h"
#include "remote/RemoteStateBuilder.h"

RemoteState BuildWindowState(const WindowStateSources& sources) {
    const Countdown& countdown = sources.countdown.State();
    return BuildRemoteState(
        sources.doc, RemoteParameters(sources.params, sources.graphs, sources.colours),
        countdown.Running() ? countdown.RemainingText() : QString(), sources.cycle.FailedPolls());
}
