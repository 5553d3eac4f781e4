#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The control of type T under `root` whose accessible name is `name`, or null.
template <typename T>
T* NamedControl(const QWidget& root, const QString& name) {
    for (T* w : root.findChildren<T*>()) {
        if (w->accessibleName() == name)
            return w;
    }
    return nullptr;
}

// The accessible names of the controls of type T under `root`, in creation order.
template <typename T>
QStringList ControlNames(const QWidget& root) {
    QStringList names;
    for (const T* w : root.findChildren<T*>())
        names << w->accessibleName();
    return names;
}
