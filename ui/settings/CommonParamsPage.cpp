/*
 * Edits three text values that apply to the whole program's document, without talking to a unit.
 * The constructor fills the boxes from params_, and both buttons collect the texts again and hand
 * them back to params_, which answers with a refusal or with nothing. A refusal leaves the typed
 * text in place, and its field number is kept so that focus can return to that box later. The
 * boxes are stored by the logic's field number, not by their row, which lets texts and boxes be
 * matched by plain index.
 */
#include "ui/settings/CommonParamsPage.h"

#include "ui/settings/PageControls.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kEditWidth = 60;
}  // namespace

CommonParamsPage::CommonParamsPage(Document& doc, SettingsStore& store, QWidget* parent)
    : SettingsPage(parent), doc_(doc), store_(store), params_(doc) {
    using namespace page_controls;
    auto* grid = new QGridLayout;
    // Rows as the page shows them; the checks run period, retries, pause.
    const struct {
        CommonParamsPageLogic::Field field;
        const char* label;
    } rows[] = {
        {CommonParamsPageLogic::kRetries, QT_TR_NOOP("Число повторов при ошибке связи")},
        {CommonParamsPageLogic::kPause, QT_TR_NOOP("Пауза между попытками связи (сек)")},
        {CommonParamsPageLogic::kPeriod, QT_TR_NOOP("Период мониторинга (сек)")},
    };
    int row = 0;
    for (const auto& r : rows) {
        // The table holds marked source strings; the translation happens here, at run time.
        const QString text = tr(r.label);
        QLineEdit* edit = Edit(text, this);
        edit->setFixedWidth(kEditWidth);
        QLabel* label = Label(text, this);
        label->setBuddy(edit);
        grid->addWidget(edit, row, 0);
        grid->addWidget(label, row, 1);
        // Stored under the field's own number, so the rows can be reordered on the page without
        // mixing up the values in Texts and ShowValues.
        edits_[static_cast<std::size_t>(r.field)] = edit;
        ++row;
    }
    grid->setColumnStretch(1, 1);

    QPushButton* remember = Button(tr("Запомнить"), this);
    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    connect(remember, &QPushButton::clicked, this, &CommonParamsPage::OnRemember);
    connect(apply, &QPushButton::clicked, this, &CommonParamsPage::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remember);
    buttons->addWidget(apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The tab order follows the rows, then the buttons.
    setTabOrder(Field(CommonParamsPageLogic::kRetries), Field(CommonParamsPageLogic::kPause));
    setTabOrder(Field(CommonParamsPageLogic::kPause), Field(CommonParamsPageLogic::kPeriod));
    setTabOrder(Field(CommonParamsPageLogic::kPeriod), remember);
    setTabOrder(remember, apply);
    // Has to follow the row loop, because ShowValues writes through the pointers in edits_.
    ShowValues();
}

CommonParamsPageLogic::Texts CommonParamsPage::Texts() const {
    CommonParamsPageLogic::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = edits_[i]->text();
    return texts;
}

void CommonParamsPage::ShowValues() {
    const CommonParamsPageLogic::Texts texts = params_.Shown();
    for (std::size_t i = 0; i < texts.size(); ++i)
        edits_[i]->setText(texts[i]);
}

void CommonParamsPage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, edits_[static_cast<std::size_t>(refusal.field)], refusal.message);
}

// Checks the typed texts without applying them, so leaving the page changes neither params_ nor
// the document.
bool CommonParamsPage::CanLeave() {
    const auto refusal = CommonParamsPageLogic::Check(Texts());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void CommonParamsPage::FocusRefusedField() {
    // A negative number names no field; cast to std::size_t it would index far outside edits_.
    if (refused_ >= 0)
        page_controls::FocusField(edits_[static_cast<std::size_t>(refused_)]);
}

// The result tells the caller whether the values were taken; false means that the refusal has
// already been shown.
bool CommonParamsPage::OnApply() {
    if (const auto refusal = params_.Apply(Texts(), doc_)) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

void CommonParamsPage::OnRemember() {
    if (const auto refusal = params_.Remember(Texts(), doc_, store_))
        Refuse(*refusal);
}
