/*
 * Drives the countdown dialog through its own widgets, found by accessible name, and checks the
 * result on the countdown and the document. Each test gets a fresh fixture with a preset of
 * 1:02:30. Nothing here runs on a clock: a test calls Step for each second and then Refresh, which
 * brings the fields and buttons up to date. Further dialogs built on the same countdown and
 * document show what outlasts the first one.
 */
#include "ui/dialogs/CountdownDialog.h"

#include "engine/Countdown.h"
#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "tests/support/NamedControl.h"
#include "tests/support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// Stands in for the real job runner: a posted job is counted but not run, and the runner reports
// itself idle, so the countdown can expire without any job taking effect.
class NoJobs : public UnitJobRunner {
public:
    void Run(UnitJob) override { ++posted; }
    bool Busy() const override { return false; }
    int posted = 0;
};

class TimerDialog : public testing::Test {
protected:
    QLineEdit* Edit(const char* name) {
        return NamedControl<QLineEdit>(dialog, QString::fromUtf8(name));
    }
    QPushButton* Button(const char* name) {
        return NamedControl<QPushButton>(dialog, QString::fromUtf8(name));
    }
    QCheckBox* Option() {
        return NamedControl<QCheckBox>(dialog, QStringLiteral("Аварийный останов по таймеру"));
    }
    void Enter(const char* h, const char* m, const char* s) {
        Edit("Часы")->setText(QString::fromUtf8(h));
        Edit("Минуты")->setText(QString::fromUtf8(m));
        Edit("Секунды")->setText(QString::fromUtf8(s));
    }
    // The key goes straight to the dialog and is handled before sendEvent returns, so the window
    // needs neither focus nor an event loop.
    void Escape() {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &key);
    }

    // Members are built in this order and destroyed in reverse. The recorder comes first so that
    // it is in place before the dialog exists and outlives it.
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    NoJobs jobs;
    Countdown countdown{doc.Countdown(), jobs};
    // The bool only gives the SetPreset call a place among the initialisers. It has to stay
    // between countdown and dialog, because the dialog fills its fields from the preset when it is
    // constructed.
    bool preset = (countdown.SetPreset(1, 2, 30), true);
    CountdownDialog dialog{countdown, doc};
};

TEST_F(TimerDialog, EveryControlIsNamedAfterItsTextOrLabel) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Установки таймера"));
    EXPECT_EQ(ControlNames<QLineEdit>(dialog),
              (QStringList{"Часы", "Минуты", "Секунды", "Осталось"}));
    EXPECT_EQ(ControlNames<QAbstractButton>(dialog),
              (QStringList{"Пуск", "Стоп", "Закрыть", "Аварийный останов по таймеру"}));
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        EXPECT_EQ(b->accessibleName(), b->text());
    EXPECT_TRUE(Button("Закрыть")->isDefault());
}

TEST_F(TimerDialog, OpensWithThePresetAndTheOption) {
    EXPECT_EQ(Edit("Часы")->text(), "1");
    EXPECT_EQ(Edit("Минуты")->text(), "2");
    EXPECT_EQ(Edit("Секунды")->text(), "30");
    EXPECT_EQ(Edit("Осталось")->text(), "");
    EXPECT_FALSE(Option()->isChecked());
    EXPECT_TRUE(Button("Пуск")->isEnabled());
    EXPECT_FALSE(Button("Стоп")->isEnabled());

    // The option is read on construction, so the changed state is checked on a second dialog.
    doc.Countdown().bTimerStop = 1;
    CountdownDialog again(countdown, doc);
    EXPECT_TRUE(NamedControl<QCheckBox>(again, QStringLiteral("Аварийный останов по таймеру"))
                    ->isChecked());
}

TEST_F(TimerDialog, StartRunsTheEnteredTimeAndTheRefreshShowsIt) {
    Enter("0", "0", "3");
    Button("Пуск")->click();
    EXPECT_TRUE(countdown.Running());
    EXPECT_FALSE(Button("Пуск")->isEnabled());
    EXPECT_TRUE(Button("Стоп")->isEnabled());
    EXPECT_EQ(countdown.iPresetSeconds, 3);

    countdown.Step();
    dialog.Refresh();
    EXPECT_EQ(Edit("Осталось")->text(), "00:00:02");
    // One second has gone and two remain. Two of these steps bring the count to zero and the third
    // goes beyond it, by which time the countdown has expired.
    for (int i = 0; i < 3; ++i)
        countdown.Step();
    dialog.Refresh();
    EXPECT_TRUE(countdown.Expired());
    EXPECT_TRUE(Button("Пуск")->isEnabled());
    // Stop stays enabled after expiry because it is also what clears the expired state.
    EXPECT_TRUE(Button("Стоп")->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TimerDialog, FieldsTakeWholeNumbersOnly) {
    struct Case {
        const char* text;
        int value;  // -1: refused
    };
    // Surrounding blanks and leading zeros are accepted, and minutes may exceed 59. The upper
    // limit is the largest 32-bit int: 2147483647 passes and 2147483648 is refused. A sign is
    // refused even when it is a plus.
    const Case cases[] = {
        {"7", 7},   {" 7 ", 7},  {"007", 7},  {"90", 90},  {"2147483647", 2147483647},
        {"", -1},   {"-1", -1},  {"1.5", -1}, {"abc", -1}, {"2147483648", -1},
        {"+3", -1}, {"3 4", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.messages.clear();
        // An accepted case leaves the countdown running with Start disabled, and click() on a
        // disabled button does nothing. Without this stop the next case would never be tried.
        if (countdown.Running())
            Button("Стоп")->click();
        Enter("0", c.text, "0");
        Button("Пуск")->click();
        if (c.value < 0) {
            EXPECT_EQ(dialogs.messages, QStringList{"Please enter a positive integer."});
            EXPECT_FALSE(countdown.Running());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_TRUE(countdown.Running());
            EXPECT_EQ(countdown.iTimerMinutes, c.value);
        }
    }
}

TEST_F(TimerDialog, RefreshPausesSilentlyOnAFieldInErrorAndWritesNumbersBack) {
    Enter("0", "0", "5");
    Button("Пуск")->click();
    countdown.Step();
    dialog.Refresh();
    ASSERT_EQ(Edit("Осталось")->text(), "00:00:04");

    Edit("Минуты")->clear();
    // The countdown goes on from 4 to 3 here although the field is in error. Only the display
    // stands still, which is why 00:00:03 appears as soon as the field is valid again.
    countdown.Step();
    dialog.Refresh();
    // A second refresh with the same error must stay silent too, as refreshing is a repeated
    // action.
    dialog.Refresh();
    EXPECT_EQ(Edit("Осталось")->text(), "00:00:04");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no box from the refresh";
    EXPECT_TRUE(Edit("Минуты")->property("invalid").toBool());
    EXPECT_EQ(Edit("Минуты")->text(), "");

    Edit("Минуты")->setText("007");
    dialog.Refresh();
    EXPECT_EQ(Edit("Осталось")->text(), "00:00:03");
    EXPECT_EQ(Edit("Минуты")->text(), "7");
    EXPECT_FALSE(Edit("Минуты")->property("invalid").toBool());
}

TEST_F(TimerDialog, CloseKeepsTheTimeForNextOpeningAndEscapeForgetsIt) {
    Enter("0", "4", "0");
    Escape();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(countdown.iPresetMinutes, 2);

    // Escape dropped the entered 4, so this dialog opens with the old preset of 2 minutes.
    // Accepting it stores the fields as the new preset without starting the countdown.
    CountdownDialog second(countdown, doc);
    NamedControl<QLineEdit>(second, "Минуты")->setText("4");
    second.accept();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(countdown.iPresetMinutes, 4);
    EXPECT_FALSE(countdown.Running()) << "closing starts nothing";

    CountdownDialog third(countdown, doc);
    EXPECT_EQ(NamedControl<QLineEdit>(third, "Минуты")->text(), "4");
    NamedControl<QLineEdit>(third, "Секунды")->setText("x");
    third.accept();
    EXPECT_EQ(dialogs.messages, QStringList{"Please enter a positive integer."});
    EXPECT_NE(third.result(), QDialog::Accepted) << "stays open";
    EXPECT_EQ(countdown.iPresetMinutes, 4);
}

// The check box writes to the document on the click itself, not on accept, so Escape has nothing
// to take back. The second dialog opens ticked, and its click therefore clears the option.
TEST_F(TimerDialog, OptionTakesEffectAtOnceEvenWhenEscaped) {
    Option()->click();
    EXPECT_EQ(doc.Countdown().bTimerStop, 1);
    Escape();
    EXPECT_EQ(doc.Countdown().bTimerStop, 1);
    CountdownDialog again(countdown, doc);
    NamedControl<QCheckBox>(again, QStringLiteral("Аварийный останов по таймеру"))->click();
    EXPECT_EQ(doc.Countdown().bTimerStop, 0);
}

TEST_F(TimerDialog, StopWhileExpiredKeepsTheDialogsMinutesAndSeconds) {
    // A start from zero expires on the first step, the shortest way to the expired state.
    Enter("0", "0", "0");
    Button("Пуск")->click();
    countdown.Step();
    ASSERT_TRUE(countdown.Expired());
    Enter("1", "2", "30");
    dialog.Refresh();
    Button("Стоп")->click();
    EXPECT_FALSE(countdown.Expired());
    EXPECT_FALSE(Button("Стоп")->isEnabled());
    EXPECT_TRUE(Button("Пуск")->isEnabled());
    dialog.Refresh();
    // The hour is not carried over: the fields hold 1:02:30 and the remaining time reads 00:02:30,
    // while the countdown's pane text is at zero.
    EXPECT_EQ(Edit("Осталось")->text(), "00:02:30");
    EXPECT_EQ(countdown.PaneText(), "00:00:00");
}

}  // namespace
