#pragma once

#include "pagelogic/RemotePageLogic.h"
#include "ui/settings/MqttPage.h"
#include "ui/settings/SettingsPage.h"

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class SettingsStore;

// "Удалённый доступ": whether the window serves the live page, the API and
// the metrics, on which address and port, with which access token ("Новый
// ключ" makes one), TLS files and names besides its address. "Применить" stores them and hands the
// settings to the window, whose server follows.
class RemotePage : public SettingsPage {
    Q_OBJECT
public:
    using Applied = std::function<void(const RemoteSettings& settings)>;

    RemotePage(SettingsStore& store, Applied applied, MqttPage::Applied mqttApplied = {},
               QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("Удалённый доступ"); }
    bool CanLeave() override;
    void FocusRefusedField() override;

    bool OnApply();
    void OnNewToken();

    QCheckBox* Enabled() const { return enabled_; }
    QLineEdit* Field(RemotePageLogic::Field field) const;
    QLineEdit* Token() const { return token_; }
    QLineEdit* TlsKey() const { return tlsKey_; }
    MqttPage* Mqtt() const { return mqtt_; }

private:
    RemotePageLogic::Texts Texts() const;
    void Refuse(const field_exchange::Refusal& refusal);

    SettingsStore& store_;
    Applied applied_;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* token_ = nullptr;
    QLineEdit* tlsCert_ = nullptr;
    QLineEdit* tlsKey_ = nullptr;
    QLineEdit* allowedHosts_ = nullptr;
    QPushButton* apply_ = nullptr;
    MqttPage* mqtt_ = nullptr;
    int refused_ = -1;
};
