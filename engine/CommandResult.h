#pragma once

#include <QString>
#include <QStringList>

// What a command to the unit has to say: the messages to show, in order, and
// whether it did all it set out to do.
struct CommandResult {
    bool ok = true;
    QStringList messages;

    void Fail(const QString& message) {
        ok = false;
        messages << message;
    }
    // Adds what a later step of the same command had to say.
    void Take(const CommandResult& later) {
        ok = ok && later.ok;
        messages << later.messages;
    }
};
