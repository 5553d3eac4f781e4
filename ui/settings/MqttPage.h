#pragma once

#include "pagelogic/MqttPageLogic.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLineEdit;
class SettingsStore;

// The MQTT part of the "Удалённый доступ" page: whether the window publishes
// on a broker, which one, as whom, with which CA file and under which unit
// id. The page checks and applies it with its own fields.
class MqttPage : public QGroupBox {
    Q_OBJECT
public:
    using Applied = std::function<void(const MqttSettings& settings)>;

    MqttPage(SettingsStore& store, Applied applied, QWidget* parent = nullptr);

    // Checks the fields; a refusal is told and remembered for FocusRefusedField.
    bool CanLeave();
    void FocusRefusedField();
    // Checks, stores and hands the settings to the window; false when refused.
    bool Apply();

    QCheckBox* Enabled() const { return enabled_; }
    QLineEdit* Field(MqttPageLogic::Field field) const;
    QLineEdit* Password() const { return password_; }

private:
    MqttPageLogic::Texts Texts() const;
    void Refuse(const field_exchange::Refusal& refusal);

    SettingsStore& store_;
    Applied applied_;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* broker_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* caFile_ = nullptr;
    QLineEdit* unitId_ = nullptr;
    int refused_ = -1;
};
