#include "ui/settings/RemotePage.h"

#include "remote/RemoteToken.h"
#include "ui/settings/PageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RemotePage::RemotePage(SettingsStore& store, Applied applied, MqttPage::Applied mqttApplied,
                       QWidget* parent)
    : SettingsPage(parent), store_(store), applied_(std::move(applied)) {
    using namespace page_controls;
    enabled_ = CheckBox(tr("Включить удалённый доступ"), this);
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
    addRow(tr("Адрес"), address_);
    addRow(tr("Порт"), port_);
    addRow(tr("Ключ доступа"), token_);
    token_->setReadOnly(true);
    QPushButton* newToken = Button(tr("Новый ключ"), this);
    grid->addWidget(newToken, row++, 1, Qt::AlignLeft);
    addRow(tr("Сертификат TLS (PEM)"), tlsCert_);
    addRow(tr("Ключ TLS (PEM)"), tlsKey_);
    addRow(tr("Другие имена сервера"), allowedHosts_);
    allowedHosts_->setPlaceholderText(QStringLiteral("still.local proxy.lan:443"));
    allowedHosts_->setToolTip(
        tr("Сервер отвечает только на запросы, в которых назван его адрес, 127.0.0.1, [::1] или "
           "localhost; здесь — другие имена, под которыми его открывают, через пробел"));
    grid->setColumnStretch(1, 1);

    apply_ = Button(tr("Применить"), this);
    connect(newToken, &QPushButton::clicked, this, &RemotePage::OnNewToken);
    connect(apply_, &QPushButton::clicked, this, &RemotePage::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enabled_);
    layout->addLayout(grid);
    mqtt_ = new MqttPage(store_, std::move(mqttApplied), this);
    layout->addWidget(mqtt_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    const RemotePageLogic::Texts shown =
        RemotePageLogic::Shown(RemoteSettings::Load(store_), RemotePageLogic::StoredToken(store_));
    enabled_->setChecked(shown.enabled);
    address_->setText(shown.address);
    port_->setText(shown.port);
    token_->setText(shown.token);
    tlsCert_->setText(shown.tlsCert);
    tlsKey_->setText(shown.tlsKey);
    allowedHosts_->setText(shown.allowedHosts);
}

QLineEdit* RemotePage::Field(RemotePageLogic::Field field) const {
    switch (field) {
        case RemotePageLogic::kAddress:
            return address_;
        case RemotePageLogic::kPort:
            return port_;
        case RemotePageLogic::kTlsCert:
            return tlsCert_;
        case RemotePageLogic::kAllowedHosts:
            return allowedHosts_;
    }
    return address_;
}

RemotePageLogic::Texts RemotePage::Texts() const {
    return {enabled_->isChecked(), address_->text(), port_->text(),        token_->text(),
            tlsCert_->text(),      tlsKey_->text(),  allowedHosts_->text()};
}

void RemotePage::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, Field(static_cast<RemotePageLogic::Field>(refusal.field)),
                          refusal.message);
}

bool RemotePage::CanLeave() {
    const auto refusal = RemotePageLogic::Check(Texts());
    if (refusal)
        Refuse(*refusal);
    else
        refused_ = -1;
    return !refusal && mqtt_->CanLeave();
}

void RemotePage::FocusRefusedField() {
    if (refused_ >= 0)
        page_controls::FocusField(Field(static_cast<RemotePageLogic::Field>(refused_)));
    else
        mqtt_->FocusRefusedField();
}

bool RemotePage::OnApply() {
    // Both parts pass their checks before either is stored.
    if (!CanLeave())
        return false;
    RemoteSettings taken;
    if (const auto refusal = RemotePageLogic::Apply(Texts(), store_, taken)) {
        Refuse(*refusal);
        return false;
    }
    if (!mqtt_->Apply())
        return false;
    if (applied_)
        applied_(taken);
    return true;
}

void RemotePage::OnNewToken() {
    token_->setText(QString::fromLatin1(remote_token::Generate()));
}
