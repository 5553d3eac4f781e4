/*
 * Builds the operator's panel and carries values between its controls and the document. BuildPage
 * lays the widgets out in dialog units and wires them, then FitFont picks one font that suits
 * their texts. Set-points and limits stay in the controls until ApplyForm has checked them all,
 * whereas reaction boxes and the monitoring switch write to the document at once. formDirty_
 * records edits since the last apply or refresh and drives the frame around the apply button. The
 * monitoring cycle reaches the lamps through SetIndicator and UpdateIndicators, and status texts,
 * icons and write requests leave as signals.
 */
#include "ui/form/ControlForm.h"

#include "engine/LiveStatus.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "ui/common/MessageBox.h"
#include "ui/form/ApplyFrame.h"
#include "ui/form/DialogUnits.h"
#include "ui/form/FormFont.h"
#include "ui/form/GroupFrame.h"
#include "ui/form/LampWidget.h"
#include "ui/form/LimitRow.h"
#include "ui/form/ModeGroup.h"
#include "ui/form/WrapButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using mode_setpoints::Regulator;

// Where the template puts the limit rows (the names' tops) and the lamps.
constexpr double kRowTops[limit_rows::kRowCount] = {83, 98, 112, 125, 139, 153};
constexpr double kInputLampX[4] = {65, 80, 95, 110};
// The four input lamps take the slots 6 to 9 of lamps_.
constexpr int kInputLampFirst = 6;
constexpr int kLampBox = 11;  // pixels; the spinner is the largest picture

// Only marked for translation here: these strings are built at program start, and LogButtonText
// looks up the translation on each call.
const QString kLogOpenText = QStringLiteral(QT_TRANSLATE_NOOP("ControlForm", "Открыть лог файл"));
const QString kLogCloseText = QStringLiteral(QT_TRANSLATE_NOOP("ControlForm", "Закрыть лог файл"));

GroupFrame* NewGroup(const QString& title, const QRect& rect, QWidget* page) {
    auto* group = new GroupFrame(title, page);
    group->setGeometry(rect);
    return group;
}

QLabel* NewLabel(const QString& text, const QRect& rect, QWidget* page) {
    auto* label = new QLabel(text, page);
    label->setGeometry(rect);
    return label;
}

LampWidget* NewLamp(int x, int y, QWidget* page) {
    auto* lamp = new LampWidget(page);
    lamp->setGeometry(x, y, kLampBox, kLampBox);
    return lamp;
}

}  // namespace

QString ControlForm::LogButtonText(bool logOpen) {
    return tr(qUtf8Printable(logOpen ? kLogCloseText : kLogOpenText));
}

ControlForm::ControlForm(Document& doc, std::function<bool()> autoWrite, QWidget* parent)
    : QScrollArea(parent), doc_(doc), autoWrite_(std::move(autoWrite)) {
    // The default handler shows a message box; SetMessageHandler can replace it later.
    message_ = [this](const QString& text) { ShowMessage(this, text); };
    setFrameShape(QFrame::NoFrame);
    // The page keeps its fixed size, and scroll bars appear when the form gets less room.
    setWidgetResizable(false);
    // Tab goes straight to the controls: the scroll area itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    // The page has to exist before FitFont, which measures the texts and sizes of its widgets.
    BuildPage();
    FitFont();
}

ControlForm::~ControlForm() = default;

QSize ControlForm::PageSize() const {
    return DialogUnits::Rect(0, 0, 132, 247).size();
}

void ControlForm::BuildPage() {
    page_ = new QWidget;
    page_->setFixedSize(PageSize());
    using U = DialogUnits;

    NewGroup(tr("Управление"), U::Rect(0, 0, 130, 62), page_);
    tank_ = new ModeGroup(Regulator::Tank, tr("Режим бака"), 5, 42, doc_.Unit().Settings, page_);
    valve_ =
        new ModeGroup(Regulator::Valve, tr("Режим клапана"), 70, 54, doc_.Unit().Settings, page_);

    NewGroup(tr("Предельные параметры и реакции"), U::Rect(0, 64, 130, 116), page_);
    NewLabel(tr("Сост."), U::Rect(74, 74, 22, 8), page_);
    NewLabel(tr("Сиг"), U::Rect(96, 74, 19, 8), page_);
    NewLabel(tr("Ав"), U::Rect(115, 74, 15, 8), page_);
    const auto& specs = limit_rows::Rows();
    for (int r = 0; r < limit_rows::kRowCount; ++r) {
        auto* row = new LimitRow(specs[r], kRowTops[r], page_);
        rows_.push_back(row);
        // The slot comes from the row's spec and not from the row number, so SetIndicator finds
        // the lamp by the index the status code uses.
        lamps_[specs[r].lampIndex] = row->Lamp();
        connect(row, &LimitRow::valueChanged, this, &ControlForm::MarkDirty);
        connect(row, &LimitRow::signalClicked, this,
                [this, row](bool checked) { OnReactionClicked(*row, false, checked); });
        connect(row, &LimitRow::alarmClicked, this,
                [this, row](bool checked) { OnReactionClicked(*row, true, checked); });
    }
    NewLabel(tr("Лог. сигналы"), U::Rect(5, 168, 46, 8), page_);
    for (int i = 0; i < 4; ++i) {
        // 172 is the middle of the 8-unit label that starts at 168. Taking off half the lamp box,
        // 11 / 2 = 5 pixels, centres the lamp on that line.
        lamps_[kInputLampFirst + i] =
            NewLamp(U::X(kInputLampX[i]), U::Y(168 + 4) - kLampBox / 2, page_);
    }

    // Made before the button so that the button, a later sibling in the same place, lies on top of
    // it.
    applyFrame_ = new ApplyFrame(page_);
    applyFrame_->setGeometry(U::Rect(72, 183, 57, 16));
    apply_ = new QPushButton(tr("Применить"), page_);
    apply_->setGeometry(U::Rect(76, 185, 50, 12));

    NewGroup(tr("Связь с блоком"), U::Rect(1, 183, 65, 35), page_);
    monitoring_ = new QCheckBox(tr("Мониторинг"), page_);
    monitoring_->setGeometry(U::Rect(6, 194, 57, 10));
    lamps_[live_status::kActivityLamp] = NewLamp(U::X(7), U::Y(207), page_);
    lamps_[live_status::kLinkLamp] = NewLamp(U::X(36), U::Y(207), page_);

    write_ = new WrapButton(tr("Записать в блок"), page_);
    write_->setGeometry(U::Rect(76, 202, 50, 20));

    logOutput_ = new QCheckBox(tr("Вывод в лог"), page_);
    logOutput_->setGeometry(U::Rect(6, 220, 55, 10));
    logOutput_->setEnabled(false);
    logFile_ = new QPushButton(LogButtonText(false), page_);
    logFile_->setGeometry(U::Rect(6, 231, 75, 15));
    // Opening and closing the data log comes with the log's own controller.
    logFile_->setEnabled(false);
    exit_ = new QPushButton(tr("Выход"), page_);
    exit_->setGeometry(U::Rect(86, 231, 40, 14));

    // Keeps these buttons from acting as a dialog's automatic default button on Enter.
    for (auto* button : {apply_, write_, logFile_, exit_})
        button->setAutoDefault(false);

    connect(tank_, &ModeGroup::modeChosen, this, &ControlForm::OnTankModeChange);
    connect(valve_, &ModeGroup::modeChosen, this, &ControlForm::OnValveModeChange);
    connect(tank_, &ModeGroup::valueChanged, this, &ControlForm::MarkDirty);
    connect(valve_, &ModeGroup::valueChanged, this, &ControlForm::MarkDirty);
    connect(apply_, &QPushButton::clicked, this, &ControlForm::OnApplyClicked);
    connect(write_, &QPushButton::clicked, this, &ControlForm::WriteFormToUnit);
    // clicked, unlike toggled, is not sent by setChecked, so changing the box from code does not
    // run the handler.
    connect(monitoring_, &QCheckBox::clicked, this, &ControlForm::OnMonitoringClicked);
    // Ticking sets the flag only while the log is open; with a closed log it stays 0.
    connect(logOutput_, &QCheckBox::clicked, this, [this](bool checked) {
        doc_.Log().bLogOutput = checked && doc_.Log().bLogOpen ? 1 : 0;
    });
    connect(exit_, &QPushButton::clicked, this, &ControlForm::exitRequested);

    // The scroll area takes ownership of the page, which was created without a parent.
    setWidget(page_);
}

// Pairs each text with the room it has and lets FormFont choose one font for the whole form. Texts
// that may appear later are included, so a change of mode or log state needs no new fitting.
void ControlForm::FitFont() {
    std::vector<FormFont::Text> texts;
    for (auto* label : page_->findChildren<QLabel*>()) {
        texts.push_back({label->text(), FormFont::Kind::Label, label->size()});
    }
    // The name labels are also measured with this text, whatever they show at the moment.
    for (QLabel* name : {tank_->NameLabel(), valve_->NameLabel()}) {
        texts.push_back({QStringLiteral("Ткол-Тдеф"), FormFont::Kind::Label, name->size()});
    }
    for (auto* group : page_->findChildren<GroupFrame*>()) {
        texts.push_back({group->Title(), FormFont::Kind::GroupTitle, group->size()});
    }
    for (auto* box : page_->findChildren<QCheckBox*>()) {
        if (!box->text().isEmpty()) {
            texts.push_back({box->text(), FormFont::Kind::CheckBox, box->size()});
        }
    }
    for (auto* button : {apply_, exit_}) {
        texts.push_back({button->text(), FormFont::Kind::Button, button->size()});
    }
    // The button shows one of the two texts at a time, but both have to fit.
    for (const QString& text : {LogButtonText(false), LogButtonText(true)}) {
        texts.push_back({text, FormFont::Kind::Button, logFile_->size()});
    }
    texts.push_back({write_->text(), FormFont::Kind::WrappingButton, write_->size()});
    for (QComboBox* combo : {tank_->ModeBox(), valve_->ModeBox()}) {
        for (int i = 0; i < combo->count(); ++i) {
            texts.push_back({combo->itemText(i), FormFont::Kind::ComboItem, combo->size()});
        }
    }
    setFont(FormFont::Pick(QApplication::font(), *style(), texts));
    // Comes after setFont, because the width hint of the list depends on the font. The popup may
    // then be wider than its box, so long mode names are not cut.
    for (QComboBox* combo : {tank_->ModeBox(), valve_->ModeBox()}) {
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
    }
}

void ControlForm::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (!initialised_)
        InitialUpdate();
}

void ControlForm::InitialUpdate() {
    if (initialised_)
        return;
    // Show events come again each time the form reappears; the flag keeps later ones from
    // resetting the lamps and the link state.
    initialised_ = true;
    RefreshFromDocument();
    // Cleared before the lamps, text and icons below are worked out from the document, so that
    // they see the link as down.
    doc_.Monitoring().bLinkOk = 0;
    UpdateIndicators();
    // Set after UpdateIndicators so that the states given here are the ones that stay.
    SetIndicator(live_status::kLinkLamp, live_status::kLampGrey);
    SetIndicator(live_status::kActivityLamp, live_status::kLampSpinner);
    UpdateStateText();
    UpdateUnitStateIcon();
}

// Edits not yet applied are overwritten by the stored values. The stored modes are selected first,
// since the two mode handlers show the set-point of whatever mode is selected.
void ControlForm::RefreshFromDocument() {
    tank_->SelectStoredMode();
    valve_->SelectStoredMode();
    OnTankModeChange();
    OnValveModeChange();
    for (LimitRow* row : rows_)
        row->Show(doc_.Unit().Settings);
    {
        const QSignalBlocker quiet(monitoring_);
        monitoring_->setChecked(doc_.Monitoring().bMonitoring != 0);
    }
    // Must stay at the end: the mode handlers called above mark the form as changed.
    formDirty_ = false;
    DrawApplyFrame();
}

void ControlForm::OnActivateView() {
    UpdateStateText();
}

// Runs both when the operator picks a mode and during a refresh, so it marks the form even when
// nothing was edited; RefreshFromDocument clears that mark.
void ControlForm::OnTankModeChange() {
    tank_->ShowSelectedMode();
    MarkDirty();
}

void ControlForm::OnValveModeChange() {
    valve_->ShowSelectedMode();
    MarkDirty();
}

void ControlForm::MarkDirty() {
    formDirty_ = true;
    DrawApplyFrame();
}

void ControlForm::DrawApplyFrame() {
    applyFrame_->SetDirty(formDirty_);
}

// Works in two passes: all limits and both mode groups are checked first, and only then is
// anything stored. If the third limit is refused, the first two exist only in `values` and the
// document keeps its old set. The first refusal ends the check, so the operator gets one message
// at a time.
bool ControlForm::ApplyForm() {
    std::array<double, limit_rows::kRowCount> values{};
    for (int r = 0; r < limit_rows::kRowCount; ++r) {
        const std::optional<double> value = rows_[r]->Value();
        if (!value) {
            Refuse(QStringLiteral("Please enter a number."), rows_[r]->Edit());
            return false;
        }
        values[r] = *value;
        // Checked against the settings now in the document, not against numbers just typed in
        // other rows.
        if (const auto refusal =
                limit_rows::Refusal(doc_.Unit().Settings, rows_[r]->Spec(), *value)) {
            Refuse(*refusal, rows_[r]->Edit());
            return false;
        }
    }
    for (ModeGroup* group : {tank_, valve_}) {
        if (const auto refusal = group->Refusal()) {
            Refuse(*refusal, group->ValueEdit());
            return false;
        }
    }
    // From here on nothing can refuse, so limits and modes go in together and the form counts as
    // applied.
    for (int r = 0; r < limit_rows::kRowCount; ++r) {
        limit_rows::Enter(doc_.Unit().Settings, rows_[r]->Spec(), values[r]);
    }
    tank_->Apply();
    valve_->Apply();
    formDirty_ = false;
    DrawApplyFrame();
    return true;
}

void ControlForm::Refuse(const QString& message, QLineEdit* edit) {
    // The message comes first so that showing it cannot take the focus from the field again.
    Tell(message);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void ControlForm::WriteFormToUnit() {
    // A refused field leaves the document as it was, and that is written.
    ApplyForm();
    // Sent after ApplyForm so that receivers find the new values in the document. After a refusal
    // the form stays marked as changed, although the request still goes out.
    emit writeRequested();
}

void ControlForm::OnApplyClicked() {
    if (AutoWrite()) {
        WriteFormToUnit();
    } else {
        ApplyForm();
    }
}

// Asked at each click, so a changed setting counts from the next one.
bool ControlForm::AutoWrite() const {
    return autoWrite_ ? autoWrite_() : true;
}

// The reaction goes into the settings at once, without waiting for ApplyForm. A later refresh
// therefore keeps it and only clears the mark.
void ControlForm::OnReactionClicked(LimitRow& row, bool alarm, bool checked) {
    if (alarm) {
        limit_rows::SetAlarm(doc_.Unit().Settings, row.Spec(), checked);
    } else {
        limit_rows::SetSignal(doc_.Unit().Settings, row.Spec(), checked);
    }
    MarkDirty();
}

void ControlForm::OnMonitoringClicked(bool checked) {
    doc_.Monitoring().bMonitoring = checked ? 1 : 0;
    // Comes before the yellow link lamp is set, so this update cannot replace it. In the same way
    // bLinkOk is cleared before the text and icon are derived from the document.
    UpdateIndicators();
    if (!checked) {
        SetIndicator(live_status::kLinkLamp, live_status::kLampYellow);
        doc_.Monitoring().bLinkOk = 0;
        UpdateStateText();
        UpdateUnitStateIcon();
    }
}

// The box is set silently and the handler called directly, so it runs exactly once, even when the
// box already had that state.
void ControlForm::SetMonitoring(bool on) {
    {
        const QSignalBlocker quiet(monitoring_);
        monitoring_->setChecked(on);
    }
    OnMonitoringClicked(on);
}

void ControlForm::Tell(const QString& text) {
    // An empty handler is allowed; the text is then dropped.
    if (message_)
        message_(text);
}

void ControlForm::SetIndicator(int index, int state) {
    // An index outside 0 to 11 is ignored. Inside that range BuildPage has to have filled the
    // slot.
    if (index < 0 || index >= kLampCount)
        return;
    lamps_[index]->SetState(state);
}

int ControlForm::IndicatorState(int index) const {
    // -1 stands for an index that has no lamp.
    if (index < 0 || index >= kLampCount)
        return -1;
    return lamps_[index]->State();
}

void ControlForm::UpdateIndicators() {
    // States are matched to lamps by position, starting at 0; lamps from kLimitLampCount on are
    // left as they are.
    const auto states = live_status::LimitLampStates(doc_);
    for (int i = 0; i < live_status::kLimitLampCount; ++i)
        SetIndicator(i, states[i]);
}

void ControlForm::UpdateStateText() {
    // Text and alarm icon are sent together so that the two panes agree.
    emit alarmIconChanged(live_status::AlarmIcon(doc_));
    emit statusTextChanged(live_status::StateText(doc_));
}

void ControlForm::UpdateUnitStateIcon() {
    emit unitStateIconChanged(live_status::UnitStateIcon(doc_));
}

void ControlForm::SetStatusMessage(const QString& text) {
    // Uses the same signal as UpdateStateText, so the next state update replaces this message.
    emit statusTextChanged(text);
}

void ControlForm::PlaySound(SoundKind kind) {
    // The constructor sets no sound handler, so the form is silent until one is given.
    if (sound_)
        sound_(kind);
}

void ControlForm::OnLogWriteFailed(const QString& message) {
    // Only passes the message on; the log flags and controls are not touched here.
    emit logWriteFailed(message);
}

QComboBox* ControlForm::TankModeBox() const {
    return tank_->ModeBox();
}
QComboBox* ControlForm::ValveModeBox() const {
    return valve_->ModeBox();
}
QLabel* ControlForm::TankNameLabel() const {
    return tank_->NameLabel();
}
QLabel* ControlForm::ValveNameLabel() const {
    return valve_->NameLabel();
}
QLineEdit* ControlForm::TankValueEdit() const {
    return tank_->ValueEdit();
}
QLineEdit* ControlForm::ValveValueEdit() const {
    return valve_->ValueEdit();
}
QLineEdit* ControlForm::LimitEdit(int row) const {
    // at() throws std::out_of_range for a row that does not exist, negative numbers included.
    return rows_.at(row)->Edit();
}
QCheckBox* ControlForm::SignalBox(int row) const {
    return rows_.at(row)->SignalBox();
}
QCheckBox* ControlForm::AlarmBox(int row) const {
    return rows_.at(row)->AlarmBox();
}
