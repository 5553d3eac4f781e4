/*
 * Runs a tabbed dialog in which the page being left has a say. A tab change and an attempt to
 * close both ask the page's CanLeave, and a refusal keeps the operator there. shown_ holds the
 * last accepted tab, and returning_ silences OnCurrentChanged while the sheet itself moves the
 * tabs.
 */
#include "ui/settings/SettingsSheet.h"

#include "ui/settings/SettingsPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsSheet::SettingsSheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setAccessibleName(caption);
    tabs_ = new QTabWidget(this);
    // A tab change, by mouse or keyboard, is asked of the page being left.
    connect(tabs_, &QTabWidget::currentChanged, this, &SettingsSheet::OnCurrentChanged);

    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(tr("Закрыть"), QDialogButtonBox::AcceptRole);
    close_->setAccessibleName(close_->text());
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

void SettingsSheet::AddPage(SettingsPage* page) {
    const int index = tabs_->addTab(page, page->Title());
    page->setAccessibleName(page->Title());
    tabs_->tabBar()->setAccessibleName(QStringLiteral("Pages"));
    tabs_->setTabToolTip(index, page->Title());
    // Every tab stays in sight: the sheet is at least as wide as its tabs.
    const int frame = 2 * tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + frame);
    if (index == tabs_->currentIndex())
        UpdateDefaultButton();
}

SettingsPage* SettingsSheet::CurrentPage() const {
    return qobject_cast<SettingsPage*>(tabs_->currentWidget());
}

int SettingsSheet::exec() {
    // Going back to the first tab must not ask a page left over from the last showing. The handler
    // is silenced, so shown_ and the default button are set by hand.
    returning_ = true;
    tabs_->setCurrentIndex(0);
    returning_ = false;
    shown_ = 0;
    UpdateDefaultButton();
    return QDialog::exec();
}

void SettingsSheet::OnCurrentChanged(int index) {
    if (returning_)
        return;
    // The tab widget has already switched when this signal arrives, so shown_ is the way to find
    // the page being left.
    auto* left = qobject_cast<SettingsPage*>(tabs_->widget(shown_));
    if (left && index != shown_ && !left->CanLeave()) {
        // The operator stays on the page that refused, with its message
        // seen and the focus on its field.
        returning_ = true;
        tabs_->setCurrentIndex(shown_);
        returning_ = false;
        left->FocusRefusedField();
        return;
    }
    shown_ = index;
    UpdateDefaultButton();
}

void SettingsSheet::UpdateDefaultButton() {
    SettingsPage* page = CurrentPage();
    // Making one button the default takes that role from the dialog's previous one.
    QPushButton* button = page ? page->DefaultButton() : nullptr;
    (button ? button : close_)->setDefault(true);
}

// Accepting, Escape and the window's close button all end here, so one check covers them. A sheet
// that is not visible closes without asking.
void SettingsSheet::done(int result) {
    SettingsPage* page = CurrentPage();
    if (page && isVisible() && !page->CanLeave())
        return;
    QDialog::done(result);
}
