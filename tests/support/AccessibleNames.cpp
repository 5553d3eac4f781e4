/*
 * Finds the controls in a widget tree that a screen reader could not name and describes each in a
 * line that helps to locate it. UnnamedControls walks the tree, drops what is no control, a part
 * of one or hidden, and asks AccessibleNameOf about the rest. Tab bars are also checked tab by
 * tab.
 */
#include "tests/support/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace {

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Whether `w` is a part of another control below `root`, or one of Qt's own
// parts (the overflow buttons of a tool bar or the menu bar).
bool IsPartOfAControl(const QWidget* w, const QWidget* root) {
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Climbs up to and including root, so children of a root that is itself a control count as its
    // parts. For root itself the loop does not run.
    for (const QWidget* up = w->parentWidget(); up != nullptr && up != root->parentWidget();
         up = up->parentWidget()) {
        if (IsControl(up))
            return true;
    }
    return false;
}

QString Describe(QWidget* w) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    else if (auto* box = qobject_cast<QComboBox*>(w))
        text = box->currentText();
    const QString tip = w->toolTip();
    // All texts go into one arg() call, so a "%1" inside a button's text is not taken for a
    // placeholder.
    return QStringLiteral("%1 \"%2\" text \"%3\"%4 in \"%5\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text,
             tip.isEmpty() ? QString() : QStringLiteral(" tool tip \"%1\"").arg(tip),
             w->window()->windowTitle());
}

QStringList UnnamedTabs(QTabBar* bar) {
    QStringList unnamed;
    for (int i = 0; i < bar->count(); ++i) {
        // A tab that shows only an icon passes if it has an accessible name.
        if (bar->tabText(i).isEmpty() && bar->accessibleTabName(i).isEmpty())
            unnamed << Describe(bar) + QStringLiteral(" tab %1").arg(i);
    }
    return unnamed;
}

}  // namespace

QString AccessibleNameOf(QWidget* widget) {
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name).trimmed() : QString();
}

QStringList UnnamedControls(QWidget* root, bool hiddenToo) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren does not return root itself.
    widgets.prepend(root);
    QStringList unnamed;
    for (QWidget* w : widgets) {
        // isVisibleTo asks whether the widget would show if root did, so a window that is not on
        // screen can be checked too.
        if (!IsControl(w) || IsPartOfAControl(w, root) || (!hiddenToo && !w->isVisibleTo(root)))
            continue;
        if (AccessibleNameOf(w).isEmpty())
            unnamed << Describe(w);
        if (auto* bar = qobject_cast<QTabBar*>(w))
            unnamed << UnnamedTabs(bar);
    }
    return unnamed;
}
