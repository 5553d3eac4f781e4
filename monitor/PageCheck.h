#pragma once

#include <QString>

// The outcome of taking a page's fields: either all passed, or the message
// for the first field that did not and which field it was (the page puts the
// focus there). Nothing is stored when a field fails.
struct PageCheck {
    bool ok = true;
    QString message;
    int field = -1;

    static PageCheck Refuse(int field, const QString& message) { return {false, message, field}; }
};
