/*
 * Lets the operator enter hours, minutes and seconds, run the countdown with them and follow the
 * time left. Build makes the controls, and the constructor fills them from the countdown's preset
 * and the document before the one-second timer starts. Each tick reads the fields through
 * ReadFields, stores good values in held_ and updates the time left and the buttons. Start, tick
 * and closing share ReadFields, but a tick marks errors silently, while the other two tell the
 * operator. Stop works from held_, so it does not depend on what the fields hold at that moment.
 */
#include "ui/dialogs/CountdownDialog.h"

#include "engine/Countdown.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "pagelogic/FieldExchange.h"
#include "ui/common/OperatorDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kFieldColumns = 8;
// Must match the property named in the style sheet selector in Build, or a field in error loses
// its colour.
const char* const kInvalidProperty = "invalid";
}  // namespace

CountdownDialog::CountdownDialog(Countdown& countdown, Document& doc, QWidget* parent)
    : QDialog(parent), countdown_(countdown), doc_(doc) {
    setWindowTitle(tr("Установки таймера"));
    setAccessibleName(windowTitle());
    setModal(true);
    Build();

    // held_ needs its values before the first tick, because Stop may be pressed earlier and passes
    // them on.
    held_ = {countdown_.iPresetHours, countdown_.iPresetMinutes, countdown_.iPresetSeconds};
    ShowFields(held_);
    // Build has already connected toggled, so ticking the box here also writes 1 back to the
    // document.
    timerStop_->setChecked(doc_.Countdown().bTimerStop != 0);
    ApplyEnabling();

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &CountdownDialog::Refresh);
    refresh_->start();
}

void CountdownDialog::Build() {
    auto* group = new QGroupBox(tr("Установка времени"), this);
    group->setAccessibleName(group->title());
    auto* grid = new QGridLayout(group);
    fields_[kHours] = AddField(grid, 0, tr("Часы"));
    fields_[kMinutes] = AddField(grid, 1, tr("Минуты"));
    fields_[kSeconds] = AddField(grid, 2, tr("Секунды"));
    // A field in error shows it until it holds a number again; the refresh
    // never opens a box of its own.
    group->setStyleSheet(QStringLiteral("QLineEdit[invalid=\"true\"] { background: #ffc8c8; }"));

    start_ = new QPushButton(tr("Пуск"), this);
    stop_ = new QPushButton(tr("Стоп"), this);
    close_ = new QPushButton(tr("Закрыть"), this);
    close_->setDefault(true);
    // With autoDefault off, Start and Stop do not become the default button when they get the
    // focus, so Enter stays with Close.
    for (QPushButton* button : {start_, stop_, close_}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
    }
    close_->setAutoDefault(true);
    connect(start_, &QPushButton::clicked, this, &CountdownDialog::OnStart);
    connect(stop_, &QPushButton::clicked, this, &CountdownDialog::OnStop);
    connect(close_, &QPushButton::clicked, this, &CountdownDialog::accept);

    auto* remainingLabel = new QLabel(tr("Осталось"), this);
    remaining_ = new QLineEdit(this);
    remaining_->setAccessibleName(remainingLabel->text());
    remainingLabel->setBuddy(remaining_);

    timerStop_ = new QCheckBox(tr("Аварийный останов по таймеру"), this);
    timerStop_->setAccessibleName(timerStop_->text());
    // Takes effect at once, whatever else happens in the dialog.
    connect(timerStop_, &QCheckBox::toggled, this,
            [this](bool checked) { doc_.Countdown().bTimerStop = checked ? 1 : 0; });

    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0, 3, 1);
    layout->addWidget(start_, 0, 1);
    layout->addWidget(stop_, 1, 1);
    layout->addWidget(remainingLabel, 3, 0);
    layout->addWidget(remaining_, 4, 0);
    layout->addWidget(close_, 4, 1);
    layout->addWidget(timerStop_, 5, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Both widgets are made without a parent; adding them to the grid hands them to the group box that
// the grid lays out.
QLineEdit* CountdownDialog::AddField(QGridLayout* grid, int row, const QString& label) {
    auto* field = new QLineEdit;
    field->setAccessibleName(label);
    field->setMaximumWidth(
        field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kFieldColumns + 12);
    auto* name = new QLabel(label);
    name->setBuddy(field);
    grid->addWidget(field, row, 0);
    grid->addWidget(name, row, 1);
    return field;
}

// With `tell`, reading ends at the first bad field and later ones keep their old marks; without it
// all three are checked. For 1, x, y the operator is told about the minutes, while a tick marks
// both minutes and seconds. `entered` is written only when all three are good.
bool CountdownDialog::ReadFields(bool tell, Entered& entered) {
    std::array<int, 3> values{};
    bool allOk = true;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto checked = field_exchange::PositiveInteger(fields_[i]->text());
        MarkInvalid(fields_[i], !checked.Ok());
        if (checked.Ok()) {
            values[i] = *checked.value;
            continue;
        }
        if (allOk && tell) {
            OperatorDialogs::Current().Message(this, checked.message);
            fields_[i]->setFocus(Qt::OtherFocusReason);
            fields_[i]->selectAll();
        }
        allOk = false;
        if (tell)
            return false;
    }
    if (!allOk)
        return false;
    entered = {values[kHours], values[kMinutes], values[kSeconds]};
    return true;
}

void CountdownDialog::ShowFields(const Entered& entered) {
    const std::array<int, 3> values{entered.hours, entered.minutes, entered.seconds};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = QString::number(values[i]);
        // Rewritten only when it changes, so that typing is not disturbed.
        if (fields_[i]->text() != text)
            fields_[i]->setText(text);
    }
}

void CountdownDialog::MarkInvalid(QLineEdit* field, bool invalid) {
    // A property that was never set reads as false, so a good field that has had no error is left
    // alone.
    if (field->property(kInvalidProperty).toBool() == invalid)
        return;
    field->setProperty(kInvalidProperty, invalid);
    field->setToolTip(invalid ? QStringLiteral("Please enter a positive integer.") : QString());
    // Changing a dynamic property does not restyle a widget by itself; unpolish and polish make
    // the style sheet selector apply again.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

void CountdownDialog::ApplyEnabling() {
    stop_->setEnabled(countdown_.StopButtonEnabled());
    start_->setEnabled(countdown_.StartButtonEnabled());
}

void CountdownDialog::OnStart() {
    Entered entered;
    if (!ReadFields(true, entered))
        return;
    held_ = entered;
    countdown_.Start(entered.hours, entered.minutes, entered.seconds);
    ApplyEnabling();
}

void CountdownDialog::OnStop() {
    // The fields are not read here, so a field in error does not hold up stopping.
    countdown_.Stop(held_.minutes, held_.seconds);
    ApplyEnabling();
}

void CountdownDialog::Refresh() {
    Entered entered;
    if (!ReadFields(false, entered))
        return;
    // Reached only with three good numbers; until then held_, the time left and the buttons keep
    // their last state.
    held_ = entered;
    remaining_->setText(countdown_.RemainingText());
    ShowFields(entered);
    ApplyEnabling();
}

void CountdownDialog::accept() {
    Entered entered;
    if (!ReadFields(true, entered))
        return;
    // Stores the preset without starting anything. A bad field has returned above and left the
    // dialog open; Esc goes through reject, so the preset then stays as it was.
    countdown_.SetPreset(entered.hours, entered.minutes, entered.seconds);
    QDialog::accept();
}

void CountdownDialog::done(int result) {
    // QDialog's accept and reject both end in done, so stopping the timer here covers both.
    refresh_->stop();
    QDialog::done(result);
}
