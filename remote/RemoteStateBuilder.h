#pragma once

#include "remote/RemoteState.h"

#include <QString>

#include <vector>

class Document;
class ColorTable;
class GraphTable;
class ParamTable;

// The logged parameters as the remote view lists them, in parameter order,
// each with the colour of the first shown graph that draws it (grey when none).
std::vector<RemoteParameter> RemoteParameters(const ParamTable& params, const GraphTable& graphs,
                                              const ColorTable& colours);

// "ok", "retrying", "paused" or "off", from the document's monitoring state.
QString RemoteLinkText(const Document& doc);

// What the remote view shows after a period: the document's latest sample and
// live state, the countdown's text (empty while it does not run) and the
// failed periods counted so far.
RemoteState BuildRemoteState(const Document& doc, const std::vector<RemoteParameter>& parameters,
                             const QString& countdown, long long pollsFailed);
