#pragma once

#include <QByteArray>

// Qt's platform layer wants XDG_RUNTIME_DIR, a folder of this user's alone,
// and warns on the terminal when it is unset or open to others. Where that is
// so, this sets it for this process to a private folder of its own, removed
// again with the object.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();

    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QByteArray made_;  // the folder made here; empty when the given one is used
};
