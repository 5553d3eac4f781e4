/*
 * A small window with a line of text and a busy bar, which its owner shows and hides.
 */
#include "ui/common/JobProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

JobProgressDialog::JobProgressDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jobProgress"));
    // CustomizeWindowHint drops the default title bar buttons, so only the caption is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    step_ = new QLabel(this);
    step_->setObjectName(QStringLiteral("jobStep"));
    step_->setMinimumWidth(260);
    layout->addWidget(step_);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // the steps have no known length: a busy bar
    bar->setTextVisible(false);
    layout->addWidget(bar);
    bar->setAccessibleName(tr("Шаг"));
}

void JobProgressDialog::ShowStep(const QString& title, const QString& step) {
    if (!title.isEmpty())
        setWindowTitle(title);
    // A job that has not named a step yet shows its title in the line.
    step_->setText(step.isEmpty() ? title : step);
}

QString JobProgressDialog::StepText() const {
    return step_->text();
}

void JobProgressDialog::closeEvent(QCloseEvent* event) {
    // hide() sends no close event, so the owner can still take the window down.
    event->ignore();
}
