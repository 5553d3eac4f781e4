/*
 * Paints a group's border in two offset passes and then breaks its top line with the title.
 */
#include "ui/form/GroupFrame.h"

#include <QPainter>

#include <algorithm>

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(title);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // Half the text height, so the top line runs through the middle of the title.
    const int line = fm.height() / 2;
    const QRect box = rect().adjusted(0, line, -2, -2);
    // Etched: a dark line with a light one beside it.
    p.setPen(palette().color(QPalette::Light));
    // Uses the spare pixels left at right and bottom by the -2 above.
    p.drawRect(box.translated(1, 1));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box);

    const int textWidth = fm.horizontalAdvance(title_);
    const QRect text(kTitleInset, 0, std::min(textWidth + 4, width() - kTitleInset), fm.height());
    // Erases the line behind the title.
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
}
