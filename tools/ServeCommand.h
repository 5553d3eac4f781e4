#pragma once

class BlockLink;
class Document;
class SettingsStore;
struct CtlArguments;
class QString;

// korvelctl serve: monitor (and log) as monitor does while the remote view
// serves the live page, the API, the stream and the metrics; a stop asked for
// remotely goes to the unit. Returns the exit status: 2 for a token that
// cannot be used.
int RunServe(const CtlArguments& arguments, Document& doc, BlockLink& link, SettingsStore& store,
             const QString& device);
