/*
 * Runs a modal resize: Start saves both splitters' sizes and filters the events of the whole
 * application, so keys work wherever the focus is. Arrow keys resize at once through MoveBar, and
 * Finish leaves the mode, putting the saved sizes back on a cancel.
 */
#include "app/SplitterKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSplitter>

#include <algorithm>

SplitterKeys::SplitterKeys(QSplitter* columns, QSplitter* rows, QObject* parent)
    : QObject(parent), columns_(columns), rows_(rows) {}

SplitterKeys::~SplitterKeys() {
    if (active_)
        qApp->removeEventFilter(this);
}

void SplitterKeys::Start() {
    // A second start would replace the saved sizes with moved ones and stack another override
    // cursor.
    if (active_)
        return;
    savedColumns_ = columns_->sizes();
    savedRows_ = rows_->sizes();
    active_ = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
}

void SplitterKeys::MoveBar(QSplitter* splitter, int delta) {
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return;
    const int total = sizes[0] + sizes[1];
    // The sum of the two sizes is kept and the bar stops at either end: 100 and 300 with a delta
    // of -120 become 0 and 400.
    sizes[0] = std::clamp(sizes[0] + delta, 0, total);
    sizes[1] = total - sizes[0];
    splitter->setSizes(sizes);
}

void SplitterKeys::Finish(bool keep) {
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (!keep) {
        columns_->setSizes(savedColumns_);
        rows_->setSizes(savedRows_);
    }
}

bool SplitterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!active_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is consumed, so it does not also act on the widget under the mouse.
        Finish(true);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl gives fine steps of one pixel.
    const int step = key->modifiers() & Qt::ControlModifier ? 1 : kStep;
    switch (key->key()) {
        case Qt::Key_Left:
            MoveBar(columns_, -step);
            return true;
        case Qt::Key_Right:
            MoveBar(columns_, step);
            return true;
        case Qt::Key_Up:
            MoveBar(rows_, -step);
            return true;
        case Qt::Key_Down:
            MoveBar(rows_, step);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Finish(true);
            return true;
        case Qt::Key_Escape:
            Finish(false);
            return true;
        default:
            return true;  // other keys are swallowed while the bars move
    }
}
