#pragma once

#include <QString>

// The stable name under which the unit's line can be found while its pty
// comes and goes.
class SimSymlink {
public:
    // Points `link` at `target`, replacing a symbolic link already there in one
    // step. Anything else at `link` is left alone and refused.
    static bool Place(const QString& link, const QString& target, QString* error);
    // Removes `link` when it is a symbolic link to `target`.
    static void Remove(const QString& link, const QString& target);
};
