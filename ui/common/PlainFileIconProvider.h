#pragma once

#include <QFileIconProvider>

// Icons and type names for the file dialogs from the kind of entry alone.
// The default provider looks inside files to name their type, and reading
// some files (such as /proc/kmsg) blocks the window for good.
class PlainFileIconProvider : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
