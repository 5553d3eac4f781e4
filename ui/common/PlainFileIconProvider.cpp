/*
 * Asks each entry only whether it is a folder, and picks one of two icons and type names from
 * that.
 */
#include "ui/common/PlainFileIconProvider.h"

QIcon PlainFileIconProvider::icon(IconType type) const {
    return QFileIconProvider::icon(type);
}

QIcon PlainFileIconProvider::icon(const QFileInfo& info) const {
    return QFileIconProvider::icon(info.isDir() ? Folder : File);
}

QString PlainFileIconProvider::type(const QFileInfo& info) const {
    return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
}
