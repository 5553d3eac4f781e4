#include "ui/settings/MqttPage.h"

#include "ui/settings/PageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

MqttPage::MqttPage(SettingsStore& store, Applied applied, QWidget* parent)
    : QGroupBox(tr("MQTT и Home Assistant"), parent), store_(store), applied_(std::move(applied)) {
    using namespace page_controls;
    enabled_ = CheckBox(tr("Публиковать на брокере MQTT"), this);
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& text, QLineEdit*& edit) {
        edit = Edit(text, this);
        QLabel* label = Label(text, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    addRow(tr("Брокер (адрес:порт)"), broker_);
    addRow(tr("Пользователь"), user_);
    addRow(tr("Пароль"), password_);
    password_->setEchoMode(QLineEdit::Password);
    addRow(tr("Сертификат ЦС брокера (PEM)"), caFile_);
    addRow(tr("Код блока"), unitId_);
    unitId_->setPlaceholderText(tr("по имени компьютера и порта"));
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enabled_);
    layout->addLayout(grid);

    const MqttPageLogic::Texts shown =
        MqttPageLogic::Shown(MqttSettings::Load(store_), MqttPageLogic::StoredPassword(store_));
    enabled_->setChecked(shown.enabled);
    broker_->setText(shown.broker);
    user_->setText(shown.user);
    password_->setText(shown.password);
    caFile_->setText(shown.caFile);
    unitId_->setText(shown.unitId);
}

QLineEdit* MqttPage::Field(MqttPageLogic::Field field) const {
    switch (field) {
        case MqttPageLogic::kBroker:
            return broker_;
        case MqttPageLogic::kUser:
            return user_;
        case MqttPageLogic::kCaFile:
            return caFile_;
        case MqttPageLogic::kUnitId:
            return unitId_;
    }
    return broker_;
}

MqttPageLogic::Texts MqttPage::Texts() const {
    return {enabled_->isChecked(), broker_->text(), user_->text(),
            password_->text(),     caFile_->text(), unitId_->text()};
}

void MqttPage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, Field(static_cast<MqttPageLogic::Field>(refusal.field)),
                          refusal.message);
}

bool MqttPage::CanLeave() {
    refused_ = -1;
    const auto refusal = MqttPageLogic::Check(Texts());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void MqttPage::FocusRefusedField() {
    if (refused_ >= 0)
        page_controls::FocusField(Field(static_cast<MqttPageLogic::Field>(refused_)));
}

bool MqttPage::Apply() {
    MqttSettings taken;
    if (const auto refusal = MqttPageLogic::Apply(Texts(), store_, taken)) {
        Refuse(*refusal);
        return false;
    }
    if (applied_)
        applied_(taken);
    return true;
}
