#include "ui/settings/MonitoringPage.h"

#include "model/Document.h"
#include "model/MonitoringState.h"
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

MonitoringPage::MonitoringPage(Document& doc, SettingsStore& store, QWidget* parent)
    : SettingsPage(parent), doc_(doc), store_(store), params_(doc.Monitoring()) {
    using namespace page_controls;
    auto* grid = new QGridLayout;
    // Rows as the page shows them; the checks run period, retries, pause.
    const struct {
        MonitoringPageLogic::Field field;
        const char* label;
    } rows[] = {
        {MonitoringPageLogic::kRetries, QT_TR_NOOP("Число повторов при ошибке связи")},
        {MonitoringPageLogic::kPause, QT_TR_NOOP("Пауза между попытками связи (сек)")},
        {MonitoringPageLogic::kPeriod, QT_TR_NOOP("Период мониторинга (сек)")},
    };
    int row = 0;
    for (const auto& r : rows) {
        const QString text = tr(r.label);
        QLineEdit* edit = Edit(text, this);
        edit->setFixedWidth(kEditWidth);
        QLabel* label = Label(text, this);
        label->setBuddy(edit);
        grid->addWidget(edit, row, 0);
        grid->addWidget(label, row, 1);
        edits_[static_cast<std::size_t>(r.field)] = edit;
        ++row;
    }
    grid->setColumnStretch(1, 1);

    QPushButton* remember = Button(tr("Запомнить"), this);
    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    connect(remember, &QPushButton::clicked, this, &MonitoringPage::OnRemember);
    connect(apply, &QPushButton::clicked, this, &MonitoringPage::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remember);
    buttons->addWidget(apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The tab order follows the rows, then the buttons.
    setTabOrder(Field(MonitoringPageLogic::kRetries), Field(MonitoringPageLogic::kPause));
    setTabOrder(Field(MonitoringPageLogic::kPause), Field(MonitoringPageLogic::kPeriod));
    setTabOrder(Field(MonitoringPageLogic::kPeriod), remember);
    setTabOrder(remember, apply);
    ShowValues();
}

MonitoringPageLogic::Texts MonitoringPage::Texts() const {
    MonitoringPageLogic::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = edits_[i]->text();
    return texts;
}

void MonitoringPage::ShowValues() {
    const MonitoringPageLogic::Texts texts = params_.Shown();
    for (std::size_t i = 0; i < texts.size(); ++i)
        edits_[i]->setText(texts[i]);
}

void MonitoringPage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, edits_[static_cast<std::size_t>(refusal.field)], refusal.message);
}

bool MonitoringPage::CanLeave() {
    const auto refusal = MonitoringPageLogic::Check(Texts());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void MonitoringPage::FocusRefusedField() {
    if (refused_ >= 0)
        page_controls::FocusField(edits_[static_cast<std::size_t>(refused_)]);
}

bool MonitoringPage::OnApply() {
    if (const auto refusal = params_.Apply(Texts(), doc_.Monitoring())) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

void MonitoringPage::OnRemember() {
    if (const auto refusal = params_.Remember(Texts(), doc_.Monitoring(), store_))
        Refuse(*refusal);
}
