#pragma once

#include "remote/RemoteState.h"

#include <QString>

#include <vector>

class Document;
class ColorTable;
class GraphTable;
class ParamTable;

// The logged parameters as the remote view lists them, in parameter order,
// each with the colour of the first shown graph that draws it (grey when none)
// and its unit. Names are made unique ("Тбак", "Тбак (2)") so that every value
// has its own key in the state.
std::vector<RemoteParameter> RemoteParameters(const ParamTable& params, const GraphTable& graphs,
                                              const ColorTable& colours);

// "ok", "retrying", "paused" or "off", from the document's monitoring state.
QString RemoteLinkText(const Document& doc);

// The status code of RemoteState::status: the monitoring, the link, the
// alarms, then the unit's stop (as its state byte shows it, or as sent when
// `stopSent` and it does not show it yet).
QString RemoteStatusCode(const Document& doc, bool stopSent);

// What the remote view shows after a period: the document's latest sample and
// live state, the countdown's text (empty while it does not run), the failed
// periods counted so far and whether a stop was sent that the unit has not
// confirmed yet.
RemoteState BuildRemoteState(const Document& doc, const std::vector<RemoteParameter>& parameters,
                             const QString& countdown, long long pollsFailed,
                             bool stopSent = false);
