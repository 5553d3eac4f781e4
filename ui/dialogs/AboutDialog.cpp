/*
 * Builds a modal box in its constructor, with the icon, the version line and the button in one
 * row. Pressing OK closes it through the button box's accepted signal.
 */
#include "ui/dialogs/AboutDialog.h"

#include "ui/common/ToolbarIcons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Korvel"));
    setModal(true);

    auto* icon = new QLabel(this);
    const int side = 32;
    // Passing the pixel ratio keeps the icon sharp: at a ratio of 2 it is drawn with 64 x 64
    // pixels.
    icon->setPixmap(toolbar_icons::Program().pixmap(QSize(side, side), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    icon->setFixedSize(side, side);

    auto* text = new QLabel(QStringLiteral("Korvel Version 1.0"), this);
    text->setObjectName(QStringLiteral("versionLabel"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(text, 1, Qt::AlignVCenter);
    row->addWidget(buttons, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // Ties the window to the size the layout asks for, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
