/*
 * Edits the mark texts and the rate window, with logic_ holding the values between the text boxes
 * and the rest of the program. Both buttons pass the texts to logic_; if it accepts them, the
 * boxes are refreshed and the new values go out through the applied_ callback. A refusal stops
 * before both steps, keeps what was typed and records the field for a later focus request.
 */
#include "ui/settings/MarksPage.h"

#include "ui/settings/PageControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kEditWidth = 60;
}

// logic_ takes its starting values from inEffect; later changes reach the caller through the
// callback.
MarksPage::MarksPage(const OverlaySettings& inEffect, SettingsStore& store,
                     std::function<void(const OverlaySettings&)> applied, QWidget* parent)
    : SettingsPage(parent), store_(store), applied_(std::move(applied)), logic_(inEffect) {
    using namespace page_controls;
    const QString marksText = tr("Тексты отметок, по одному в строке");
    QLabel* marksLabel = Label(marksText, this);
    marks_ = new QPlainTextEdit(this);
    marks_->setAccessibleName(marksText);
    marksLabel->setBuddy(marks_);

    const QString windowText = tr("Окно скорости изменения (сек)");
    window_ = Edit(windowText, this);
    window_->setFixedWidth(kEditWidth);
    QLabel* windowLabel = Label(windowText, this);
    windowLabel->setBuddy(window_);
    auto* windowRow = new QHBoxLayout;
    windowRow->addWidget(window_);
    windowRow->addWidget(windowLabel, 1);

    QPushButton* remember = Button(tr("Запомнить"), this);
    apply_ = Button(tr("Применить"), this);
    connect(remember, &QPushButton::clicked, this, &MarksPage::OnRemember);
    connect(apply_, &QPushButton::clicked, this, &MarksPage::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remember);
    buttons->addWidget(apply_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marksLabel);
    layout->addWidget(marks_, 1);
    layout->addLayout(windowRow);
    layout->addLayout(buttons);
    setTabOrder(marks_, window_);
    setTabOrder(window_, remember);
    setTabOrder(remember, apply_);
    ShowValues();
}

MarksPageLogic::Texts MarksPage::Texts() const {
    // Filled by position while ShowValues reads by constant, so kMarkTexts must be index 0 and
    // kRateWindow index 1.
    return {marks_->toPlainText(), window_->text()};
}

void MarksPage::ShowValues() {
    const MarksPageLogic::Texts texts = logic_.Shown();
    marks_->setPlainText(texts[MarksPageLogic::kMarkTexts]);
    window_->setText(texts[MarksPageLogic::kRateWindow]);
}

QWidget* MarksPage::FieldOf(int field) const {
    if (field == MarksPageLogic::kMarkTexts)
        return marks_;
    return window_;
}

void MarksPage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, FieldOf(refusal.field), refusal.message);
}

bool MarksPage::CanLeave() {
    const auto refusal = MarksPageLogic::Check(Texts());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void MarksPage::FocusRefusedField() {
    // refused_ is -1 until the first refusal. Without this test FieldOf would turn -1 into the
    // window box and focus it for no reason.
    if (refused_ >= 0)
        page_controls::FocusField(FieldOf(refused_));
}

bool MarksPage::OnApply() {
    if (const auto refusal = logic_.Take(Texts())) {
        Refuse(*refusal);
        return false;
    }
    // Shows the values as logic_ now holds them, which need not be spelled as they were typed.
    ShowValues();
    // Calling an empty std::function throws, so a page built without a callback skips this step.
    if (applied_)
        applied_(logic_.Values());
    return true;
}

void MarksPage::OnRemember() {
    // Returns before the callback on refusal, so rejected texts are never announced as being in
    // effect.
    if (const auto refusal = logic_.Remember(Texts(), store_)) {
        Refuse(*refusal);
        return;
    }
    ShowValues();
    if (applied_)
        applied_(logic_.Values());
}
