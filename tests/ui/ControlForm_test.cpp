/*
 * Exercises the settings form against a document: how typed text becomes stored integers, and how
 * settings and live flags come back as field text, lamps, status text and icons. Both fixtures
 * wire the same chain, in which edits reach the document on apply, a write request runs
 * SettingsCommands over the link and a MonitorCycle tick repaints the form. The first points the
 * port at a device path that does not exist and records signals and sounds; the second talks to a
 * simulated unit and reads its settings back. Changing the document does not change the fields, so
 * tests call RefreshFromDocument() after setting it up.
 */
#include "ui/form/ControlForm.h"

#include "engine/MonitorCycle.h"
#include "engine/SettingsCommands.h"
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "ui/form/ApplyFrame.h"
#include "ui/form/FormFont.h"
#include "ui/form/GroupFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The window's part: the form's write request goes to the settings commands,
// whose messages the form's operator would see.
void RouteWrites(ControlForm& form, Document& doc, BlockLink& link, SettingsStore& store,
                 QStringList& messages) {
    // The lambda outlives this call and refers to the caller's objects, so they must live as long
    // as the form can emit. The commands share the list with the form's own messages, which lets a
    // test compare the order of both.
    QObject::connect(&form, &ControlForm::writeRequested, [&] {
        messages << SettingsCommands(doc.Unit(), link, store).WriteFormSettings().messages;
    });
}

// Row numbers in the form's order.
enum Row { kDeph = 0, kCol = 1, kTank = 2, kRes = 3, kPress = 4, kResAdc = 5 };

// A form with no unit behind it. Everything it reports outward is collected in lists, so a test
// can check both the values and how many times each was sent.
class FormTest : public testing::Test {
protected:
    FormTest() {
        // A path that cannot be opened makes each write fail in the same way on any machine and
        // keeps the tests off real serial ports.
        port.DeviceOverride = QStringLiteral("/nonexistent/korvel-unit");
        form.SetMessageHandler([this](const QString& text) { messages << text; });
        RouteWrites(form, doc, link, store, messages);
        form.SetSoundHandler([this](SoundKind kind) { sounds.push_back(kind); });
        QObject::connect(&form, &ControlForm::statusTextChanged,
                         [this](const QString& text) { statusTexts << text; });
        QObject::connect(&form, &ControlForm::alarmIconChanged,
                         [this](int id) { alarmIcons.push_back(id); });
        QObject::connect(&form, &ControlForm::unitStateIconChanged,
                         [this](int id) { unitIcons.push_back(id); });
        // Shown only after the recorders are attached, because the first showing already sends
        // status text and icons, which FirstShowingPaintsEverythingUnknown expects to find.
        form.resize(210, 480);
        form.show();
    }

    // Drops what earlier steps reported, so that the comparisons after it cover only the next
    // action.
    void ClearRecords() {
        messages.clear();
        statusTexts.clear();
        alarmIcons.clear();
        unitIcons.clear();
        sounds.clear();
    }

    // Members are constructed in this order and depend on it: the document and port take the
    // store, the link takes the port, and the form and cycle take objects declared above them.
    SettingsStore store;
    Document doc{store};
    Rs232Port port{store};
    BlockLink link{port};
    bool autoWrite = false;
    // The form is given a function, not a value, so a test can change autoWrite after construction
    // and the next apply follows it.
    ControlForm form{doc, [this] { return autoWrite; }};
    MonitorCycle cycle{doc, &link, form};
    QStringList messages;
    QStringList statusTexts;
    std::vector<int> alarmIcons;
    std::vector<int> unitIcons;
    std::vector<SoundKind> sounds;
};

TEST_F(FormTest, FirstShowingPaintsEverythingUnknown) {
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.IndicatorState(i), 3) << "lamp " << i;
    // Lamps 10 and 11 are not tied to single flags like the ten before them. Lamp 10 follows the
    // link, and its unknown state is 3 while that of lamp 11 is 4.
    EXPECT_EQ(form.IndicatorState(10), 3);
    EXPECT_EQ(form.IndicatorState(11), 4);
    ASSERT_FALSE(statusTexts.isEmpty());
    EXPECT_EQ(statusTexts.last(), QStringLiteral("Неизвестно"));
    EXPECT_EQ(alarmIcons, std::vector<int>{156});
    EXPECT_EQ(unitIcons, std::vector<int>{156});
    EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    EXPECT_FALSE(form.FormDirty());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
}

TEST_F(FormTest, DefaultSettingsShowInTheFields) {
    // Temperatures are stored in sixteenths of a degree, so 500 shows as 31.25. The pressure goes
    // through an offset and a scale: (500 - 41) * 0.081 = 37.179. The last row is shown as the
    // plain integer.
    const struct {
        int row;
        const char* text;
    } cases[] = {
        {kDeph, "31.25"}, {kCol, "31.25"},    {kTank, "31.25"},
        {kRes, "31.25"},  {kPress, "37.179"}, {kResAdc, "510"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form.LimitEdit(c.row)->text(), QString::fromUtf8(c.text)) << "row " << c.row;
    }
    EXPECT_EQ(form.TankModeBox()->currentText(), QStringLiteral("Откл."));
    EXPECT_EQ(form.ValveModeBox()->currentText(), QStringLiteral("Откл. в 0"));
    EXPECT_EQ(form.TankNameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(form.TankValueEdit()->text(), QStringLiteral("--"));
    EXPECT_EQ(form.ValveNameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(form.ValveValueEdit()->text(), QStringLiteral("--"));
}

TEST_F(FormTest, ModeListsOfferTheirItemsInOrder) {
    QStringList tank, valve;
    for (int i = 0; i < form.TankModeBox()->count(); ++i)
        tank << form.TankModeBox()->itemText(i);
    for (int i = 0; i < form.ValveModeBox()->count(); ++i)
        valve << form.ValveModeBox()->itemText(i);
    EXPECT_EQ(tank, (QStringList{"Откл.", "ШИМ(%)", "Стаб.Давл.", "Стаб.Тбак"}));
    EXPECT_EQ(valve, (QStringList{"Откл. в 0", "Откл. в 1", "ШИМ(%)", "Стаб. Тд", "Стаб. Тк",
                                  "Стаб. Тк-Тд"}));
}

TEST_F(FormTest, EnteredLimitsAreStoredInTheirFields) {
    // Storing multiplies by 16, adds 0.5 and cuts toward zero, so negative values do not round to
    // the nearest: -0.5 becomes -8, then -7.5, then -7. Pressure is divided by the scale first and
    // gets the offset last: 37.18 / 0.081 = 459.01, which gives 459 + 41 = 500.
    const struct {
        int row;
        const char* text;
        std::int16_t BlockSettings::*field;
        std::int16_t stored;
    } cases[] = {
        {kTank, "31.27", &BlockSettings::TankTempMax, 500},  // 500.82 truncated
        {kTank, "-1.3", &BlockSettings::TankTempMax, -20},   // -20.3 toward zero
        {kDeph, "100", &BlockSettings::DephTempMax, 1600},
        {kCol, " 20.03\t", &BlockSettings::ColTempMax, 320},  // blanks around allowed
        {kRes, "-0.5", &BlockSettings::ResTempMax, -7},
        {kPress, "37.18", &BlockSettings::TankPressMax, 500},  // 459.01 + 0.5 truncated, + 41
        {kPress, "0", &BlockSettings::TankPressMax, 41},
        {kResAdc, "12.6", &BlockSettings::ResAdcMax, 13},
        {kResAdc, "5e2", &BlockSettings::ResAdcMax, 500},
    };
    for (const auto& c : cases) {
        doc.Unit().Settings = BlockSettings{};
        form.RefreshFromDocument();
        form.LimitEdit(c.row)->setText(QString::fromUtf8(c.text));
        form.ApplyButton()->click();
        // Starting from the defaults and changing one field makes the comparison cover the other
        // fields too. They were applied from their displayed text, so each has to convert back to
        // the number it came from.
        BlockSettings expected{};
        expected.*c.field = c.stored;
        EXPECT_EQ(doc.Unit().Settings, expected) << "row " << c.row << " text \"" << c.text << "\"";
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(FormTest, AppliedLimitShowsAgainAfterARefresh) {
    form.LimitEdit(kTank)->setText("-1.3");
    ASSERT_TRUE(form.ApplyForm());
    form.RefreshFromDocument();
    // The typed -1.3 was stored as -20, and -20 / 16 is -1.25. The field shows what the unit can
    // hold, not what was typed.
    EXPECT_EQ(form.LimitEdit(kTank)->text(), QStringLiteral("-1.25"));

    doc.Unit().Settings.PressAdcOffset = 0;
    doc.Unit().Settings.PressAdcScale = 0.5f;
    doc.Unit().Settings.TankPressMax = -3;
    form.RefreshFromDocument();
    // Offset and scale are read from the settings at each refresh: (-3 - 0) * 0.5 = -1.5.
    EXPECT_EQ(form.LimitEdit(kPress)->text(), QStringLiteral("-1.5"));
}

TEST_F(FormTest, EachModeShowsItsNameAndSetPoint) {
    // Set-points are padded to six characters with two decimals, unlike the limits, while the PWM
    // values are plain integers. Exact halves go to the even digit: 350 / 16 = 21.875 shows as
    // 21.88, but 50 / 16 = 3.125 shows as 3.12. Modes without a set-point show "--" in both
    // places.
    const struct {
        bool tank;
        int mode;
        const char* name;
        const char* value;
    } cases[] = {
        {true, 1, "ШИМ", "12"},       {true, 2, "Дбака", "  4.78"},
        {true, 3, "Тбака", " 31.25"}, {true, 0, "--", "--"},
        {false, 2, "ШИМ", "30"},      {false, 3, "Тдеф", " 18.75"},
        {false, 4, "Ткол", " 21.88"}, {false, 5, "Ткол-Тдеф", "  3.12"},
        {false, 1, "--", "--"},
    };
    for (const auto& c : cases) {
        QComboBox* box = c.tank ? form.TankModeBox() : form.ValveModeBox();
        QLabel* name = c.tank ? form.TankNameLabel() : form.ValveNameLabel();
        QLineEdit* edit = c.tank ? form.TankValueEdit() : form.ValveValueEdit();
        box->setCurrentIndex(c.mode);
        EXPECT_EQ(name->text(), QString::fromUtf8(c.name)) << c.tank << " mode " << c.mode;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.value)) << c.tank << " mode " << c.mode;
        // Screen readers and tests find the edit by the label beside it.
        EXPECT_EQ(edit->accessibleName(), name->text());
        EXPECT_EQ(box->accessibleName(), c.tank ? "Режим бака" : "Режим клапана");
        EXPECT_TRUE(form.FormDirty());
    }
}

TEST_F(FormTest, ApplyingAModeWritesOnlyItsSetPoint) {
    // Set-points convert like the limits: 4.78 / 0.081 = 59.01 gives 59 + 41 = 100, and -3.1 * 16
    // + 0.5 = -49.1 gives -49. For modes without a set-point the "--" in the edit must be skipped
    // and not refused as a bad number.
    const struct {
        bool tank;
        int mode;
        const char* text;
        void (*expect)(BlockSettings&);
    } cases[] = {
        {true, 1, "55", [](BlockSettings& s) { s.TankPwmSet = 55; }},
        {true, 1, " 7 ", [](BlockSettings& s) { s.TankPwmSet = 7; }},
        {true, 2, "4.78", [](BlockSettings& s) { s.TankPressSet = 100; }},
        {true, 3, "40", [](BlockSettings& s) { s.TankTempSet = 640; }},
        {true, 0, "--", [](BlockSettings&) {}},
        {false, 2, "80", [](BlockSettings& s) { s.ValvePwmSet = 80; }},
        {false, 3, "20.03", [](BlockSettings& s) { s.ValveDephSet = 320; }},
        {false, 4, "-0.5", [](BlockSettings& s) { s.ValveColSet = -7; }},
        {false, 5, "-3.1", [](BlockSettings& s) { s.ValveDiffSet = -49; }},
        {false, 1, "--", [](BlockSettings&) {}},
    };
    for (const auto& c : cases) {
        // Each case starts from defaults, because a set-point stored by the case before would
        // otherwise show up as a difference.
        doc.Unit().Settings = BlockSettings{};
        form.RefreshFromDocument();
        (c.tank ? form.TankModeBox() : form.ValveModeBox())->setCurrentIndex(c.mode);
        (c.tank ? form.TankValueEdit() : form.ValveValueEdit())->setText(c.text);
        ASSERT_TRUE(form.ApplyForm());
        BlockSettings expected{};
        (c.tank ? expected.TankMode : expected.ValveMode) = static_cast<std::uint8_t>(c.mode);
        // Changes the one set-point that belongs to the mode, so the comparison fails if applying
        // also touches the set-point of another mode.
        c.expect(expected);
        EXPECT_EQ(doc.Unit().Settings, expected)
            << c.tank << " mode " << c.mode << " \"" << c.text << "\"";
    }
}

// A limit or set-point its field cannot hold is refused with the range
// message and the focus in its edit, instead of wrapping into another value.
TEST_F(FormTest, ValuesTheirFieldsCannotHoldAreRefused) {
    // The limits of a signed 16-bit field in sixteenths: -32768 / 16 = -2048 and 32767 / 16 =
    // 2047.9375. The pressure range in the table comes from the same field: (-32768 - 41) * 0.081
    // = -2657.529 and (32767 - 41) * 0.081 = 2650.806.
    const QString temperature = "Please enter a number between -2048 and 2047.9375.";
    const QString percent = "Please enter an integer between 0 and 100.";
    // The message depends on the field. A percentage of 300 is an integer out of range, while 1e40
    // is not accepted as an integer at all. "nan" and "inf" in a temperature set-point get the
    // range message, though a limit answers them with "Please enter a number."
    const struct {
        int limitRow;  // -1: the mode's set-point
        bool tank;
        int mode;
        const char* text;
        QString message;
    } cases[] = {
        {kTank, true, 0, "4096", temperature},
        {kDeph, true, 0, "1e40", temperature},
        {kPress, true, 0, "1e30", "Please enter a number between -2657.529 and 2650.806."},
        {-1, true, 1, "300", percent},
        {-1, true, 1, "-1", percent},
        {-1, true, 1, "1e40", "Please enter an integer."},
        {-1, false, 2, "101", percent},
        {-1, true, 3, "5000", temperature},
        {-1, false, 3, "nan", temperature},
        {-1, false, 4, "inf", temperature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        doc.Unit().Settings = BlockSettings{};
        form.RefreshFromDocument();
        messages.clear();
        (c.tank ? form.TankModeBox() : form.ValveModeBox())->setCurrentIndex(c.mode);
        QLineEdit* edit = c.limitRow >= 0 ? form.LimitEdit(c.limitRow)
                          : c.tank        ? form.TankValueEdit()
                                          : form.ValveValueEdit();
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_FALSE(form.ApplyForm());
        EXPECT_EQ(c.message.toStdString(), messages.join('|').toStdString());
        EXPECT_EQ(BlockSettings{}, doc.Unit().Settings);
        // hasFocus() needs an active window, which this test does not ask for. form.focusWidget()
        // also names the edit that would get the focus once the form is active.
        EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == edit ||
                    form.focusWidget() == edit);
    }
}

TEST_F(FormTest, ChoosingAnotherModeDropsTheTypedValue) {
    form.TankModeBox()->setCurrentIndex(3);
    form.TankValueEdit()->setText("99");
    form.TankModeBox()->setCurrentIndex(1);
    EXPECT_EQ(form.TankValueEdit()->text(), QStringLiteral("12"));
    form.TankModeBox()->setCurrentIndex(3);
    EXPECT_EQ(form.TankValueEdit()->text(), QStringLiteral(" 31.25"));
    // The typed 99 never reached the document: changing the mode reloads the edit from the
    // settings, here 500 / 16 = 31.25, and does not apply it first.
    EXPECT_EQ(doc.Unit().Settings.TankTempSet, 500);
}

TEST_F(FormTest, ModeOutsideTheListIsKeptOnApply) {
    form.TankModeBox()->setCurrentIndex(3);  // the label now reads "Тбака"
    doc.Unit().Settings.TankMode = 7;
    doc.Unit().Settings.ValveMode = 200;
    form.RefreshFromDocument();
    // A stored mode with no entry in the list leaves the box without a selection. The name label
    // keeps its last text, while the value edit falls back to "--".
    EXPECT_EQ(form.TankModeBox()->currentIndex(), -1);
    EXPECT_EQ(form.ValveModeBox()->currentIndex(), -1);
    EXPECT_EQ(form.TankNameLabel()->text(), QStringLiteral("Тбака"));
    EXPECT_EQ(form.TankValueEdit()->text(), QStringLiteral("--"));
    EXPECT_EQ(form.ValveValueEdit()->text(), QStringLiteral("--"));

    form.TankValueEdit()->setText("50");
    const BlockSettings before = doc.Unit().Settings;
    ASSERT_TRUE(form.ApplyForm());
    // With index -1 neither the mode nor a set-point is taken, so the typed 50 has no effect.
    // Storing the index would turn 7 into 255 in the unsigned byte.
    EXPECT_EQ(doc.Unit().Settings, before);
    EXPECT_EQ(doc.Unit().Settings.TankMode, 7);
    EXPECT_EQ(doc.Unit().Settings.ValveMode, 200);
}

TEST_F(FormTest, ReactionBoxesChangeTheirBitAtOnce) {
    // The bit does not follow the row number: the tank is row 2 but bit 0x01, and row 0 is bit
    // 0x02. The last two rows have bytes of their own, starting again at 0x01.
    const struct {
        int row;
        bool alarm;
        std::uint8_t BlockSettings::*flags;
        std::uint8_t mask;
    } cases[] = {
        {kDeph, false, &BlockSettings::SignalFlags, 0x02},
        {kDeph, true, &BlockSettings::AlarmFlags, 0x02},
        {kCol, false, &BlockSettings::SignalFlags, 0x04},
        {kCol, true, &BlockSettings::AlarmFlags, 0x04},
        {kTank, false, &BlockSettings::SignalFlags, 0x01},
        {kTank, true, &BlockSettings::AlarmFlags, 0x01},
        {kRes, false, &BlockSettings::SignalFlags, 0x08},
        {kRes, true, &BlockSettings::AlarmFlags, 0x08},
        {kPress, false, &BlockSettings::AdcSignalFlags, 0x01},
        {kPress, true, &BlockSettings::AdcAlarmFlags, 0x01},
        {kResAdc, false, &BlockSettings::AdcSignalFlags, 0x02},
        {kResAdc, true, &BlockSettings::AdcAlarmFlags, 0x02},
    };
    for (const auto& c : cases) {
        doc.Unit().Settings = BlockSettings{};
        // The logic inputs' bits share the bytes and must stay as they are.
        doc.Unit().Settings.*c.flags = 0xA0;
        form.RefreshFromDocument();
        QCheckBox* box = c.alarm ? form.AlarmBox(c.row) : form.SignalBox(c.row);
        EXPECT_FALSE(box->isChecked());

        box->click();
        BlockSettings expected{};
        // For mask 0x02 this is 0xA2. There is no apply between the click and the comparison,
        // because the boxes write their bit straight into the document.
        expected.*c.flags = static_cast<std::uint8_t>(0xA0 | c.mask);
        EXPECT_EQ(doc.Unit().Settings, expected) << "row " << c.row << " alarm " << c.alarm;
        EXPECT_TRUE(form.FormDirty());

        box->click();
        expected.*c.flags = 0xA0;
        EXPECT_EQ(doc.Unit().Settings, expected) << "row " << c.row << " alarm " << c.alarm;

        // Now the other direction: the document is changed and the refresh has to tick the box.
        doc.Unit().Settings.*c.flags = c.mask;
        form.RefreshFromDocument();
        EXPECT_TRUE(box->isChecked()) << "row " << c.row << " alarm " << c.alarm;
    }
}

TEST_F(FormTest, ApplyFrameTurnsRedOnChangesAndBackOnApply) {
    const QColor face = form.palette().color(QPalette::Button);
    EXPECT_EQ(form.ApplyFrameWidget()->FrameColor(), face);

    form.AlarmBox(kCol)->click();
    EXPECT_EQ(doc.Unit().Settings.AlarmFlags, 0x04);
    EXPECT_EQ(form.ApplyFrameWidget()->FrameColor(), QColor(255, 0, 0));
    const QImage red = form.ApplyFrameWidget()->grab().toImage();
    // Reads a drawn pixel at the left edge, half way down, so the check covers the painting and
    // not just the colour the frame reports.
    EXPECT_EQ(QColor(red.pixel(0, red.height() / 2)), QColor(255, 0, 0));

    form.ApplyButton()->click();
    EXPECT_FALSE(form.FormDirty());
    EXPECT_EQ(form.ApplyFrameWidget()->FrameColor(), face);

    // Each change has to differ from what a refresh puts in the fields. QComboBox, for one, sends
    // no index change when the same index is set again.
    const std::vector<std::function<void()>> changes = {
        [&] { form.LimitEdit(kPress)->setText("1"); },
        [&] { form.TankValueEdit()->setText("1"); },
        [&] { form.ValveModeBox()->setCurrentIndex(4); },
        [&] { form.SignalBox(kResAdc)->click(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        form.RefreshFromDocument();
        ASSERT_FALSE(form.FormDirty());
        changes[i]();
        EXPECT_TRUE(form.FormDirty()) << "change " << i;
    }
}

TEST_F(FormTest, LimitThatIsNotANumberIsRefusedWithTheFocusOnIt) {
    // Without an active window hasFocus() stays false, and the focus check in the loop could not
    // pass.
    QApplication::setActiveWindow(&form);
    // Stricter than the C library's strtod, which would accept "inf", "nan" and "0x10" and read
    // "12abc" as 12. "1e999" is too large for a double, so it is not a number here, whereas 1e40
    // gets as far as the range check.
    const char* refused[] = {"", "abc", "1,5", "12abc", "inf", "nan", "1e999", "--", "0x10"};
    for (const char* text : refused) {
        doc.Unit().Settings = BlockSettings{};
        form.RefreshFromDocument();
        messages.clear();
        form.LimitEdit(kTank)->setText("40");  // a good value before the bad one...
        form.LimitEdit(kPress)->setText(text);
        // Puts the focus on a third edit, so finding it on the pressure edit afterwards proves
        // that the refusal moved it there.
        form.LimitEdit(kResAdc)->setFocus();
        form.ApplyButton()->click();
        EXPECT_EQ(messages, QStringList{"Please enter a number."}) << '"' << text << '"';
        EXPECT_EQ(doc.Unit().Settings, BlockSettings{}) << "...is not taken either";
        EXPECT_TRUE(form.LimitEdit(kPress)->hasFocus()) << '"' << text << '"';
        EXPECT_TRUE(form.FormDirty());
        EXPECT_EQ(form.ApplyFrameWidget()->FrameColor(), QColor(255, 0, 0));
    }
}

TEST_F(FormTest, NumbersTheCheckAccepts) {
    // Stored values are the number times 16: ".5" gives 8 and "2.5E1" gives 25 * 16 = 400. Blanks
    // around the number, a plus sign and a missing digit on one side of the point are all allowed.
    const struct {
        const char* text;
        std::int16_t stored;
    } cases[] = {{"1.", 16}, {".5", 8}, {"+2", 32}, {"-0", 0}, {"2.5E1", 400}, {"  3  ", 48}};
    for (const auto& c : cases) {
        form.LimitEdit(kDeph)->setText(c.text);
        EXPECT_TRUE(form.ApplyForm()) << c.text;
        EXPECT_EQ(doc.Unit().Settings.DephTempMax, c.stored) << c.text;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormTest, MonitoringSwitchSetsTheFlagAndTheLinkLamp) {
    form.MonitoringBox()->click();
    EXPECT_EQ(doc.Monitoring().bMonitoring, 1);

    // Fakes a running link, so that switching monitoring off has a good state to take back.
    doc.Monitoring().bLinkOk = 1;
    doc.Unit().Settings.UnitState = 0x01;
    form.SetIndicator(10, 1);
    ClearRecords();
    form.MonitoringBox()->click();
    EXPECT_EQ(doc.Monitoring().bMonitoring, 0);
    EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    // Switching off paints state 0 directly; the grey state 3 appears only when the cycle ticks
    // with monitoring off.
    EXPECT_EQ(form.IndicatorState(10), 0);  // yellow at once
    EXPECT_EQ(statusTexts, QStringList{"Неизвестно"});
    EXPECT_EQ(alarmIcons, std::vector<int>{156});
    EXPECT_EQ(unitIcons, std::vector<int>{156});

    cycle.Tick();
    EXPECT_EQ(form.IndicatorState(10), 3);  // grey at the next period
}

TEST_F(FormTest, LampsFollowTheLiveFlags) {
    doc.Monitoring().bMonitoring = 1;
    doc.Monitoring().bLinkOk = 1;
    // Bits 0 and 2 are set. Lamps are numbered by flag bit, not by form row. Lamp 0 has an alarm
    // reaction and shows 2, lamp 2 has a signal reaction and shows 1, and the clear bits 1 and 3
    // show 3.
    doc.Monitoring().LiveLimitFlags = 0x05;
    doc.Unit().Settings.AlarmFlags = 0x01;
    doc.Unit().Settings.SignalFlags = 0x04;
    form.UpdateIndicators();
    EXPECT_EQ(form.IndicatorState(0), 2);
    EXPECT_EQ(form.IndicatorState(1), 3);
    EXPECT_EQ(form.IndicatorState(2), 1);
    EXPECT_EQ(form.IndicatorState(3), 3);

    doc.Monitoring().LiveLimitFlags = 0x00;
    // Inverting bit 4 makes a clear input count as set. It has no reaction, so lamp 6 shows 0, the
    // state of a set flag that nothing responds to.
    doc.Unit().Settings.InvertFlags = 0x10;
    form.UpdateIndicators();
    EXPECT_EQ(form.IndicatorState(6), 0);

    doc.Monitoring().bLinkOk = 0;
    // A lost link outranks the flags: lamp 6 goes to 3 as well, although its bit is still
    // inverted.
    form.UpdateIndicators();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form.IndicatorState(i), 3) << "lamp " << i;
}

TEST_F(FormTest, StatusSignalsCarryTheLiveState) {
    doc.Monitoring().bMonitoring = 1;
    doc.Monitoring().bLinkOk = 1;
    // Alarm bits 0 and 2 add their names in bit order, each followed by a space, which is why the
    // expected text ends in one. The alarm icon follows the alarm flags and the unit icon follows
    // UnitState.
    const struct {
        std::uint8_t unitState;
        std::uint8_t alarms;
        const char* text;
        int alarmIcon;
        int unitIcon;
    } cases[] = {
        {0x10, 0x00, "Норма", 159, 161},
        {0x02, 0x05, "Авария:Тб Тк ", 157, 160},
    };
    for (const auto& c : cases) {
        ClearRecords();
        doc.Unit().Settings.UnitState = c.unitState;
        doc.Monitoring().LiveAlarmFlags = c.alarms;
        form.UpdateStateText();
        form.UpdateUnitStateIcon();
        EXPECT_EQ(statusTexts, QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(alarmIcons, std::vector<int>{c.alarmIcon});
        EXPECT_EQ(unitIcons, std::vector<int>{c.unitIcon});
    }
}

TEST_F(FormTest, TestDataPeriodsPaintTheFormAndSound) {
    form.MonitoringBox()->click();
    cycle.bTestData = true;
    // A fixed seed makes the generated samples repeat from run to run.
    cycle.SeedRandom(1);
    ClearRecords();

    cycle.Tick();
    EXPECT_EQ(doc.Samples.size(), 1u);
    EXPECT_EQ(form.IndicatorState(10), 1);
    EXPECT_EQ(form.IndicatorState(11), 5);
    // The reserve temperature is always above its default limit: a set flag
    // without a reaction.
    EXPECT_EQ(form.IndicatorState(3), 0);
    EXPECT_EQ(statusTexts.last(), QStringLiteral("Норма"));
    EXPECT_TRUE(sounds.empty());

    // The reserve flag is already set, so adding the alarm reaction is enough for the next tick to
    // turn lamp 3 to 2, name the alarm and play one sound.
    form.AlarmBox(kRes)->click();
    ClearRecords();
    cycle.Tick();
    EXPECT_EQ(form.IndicatorState(3), 2);
    EXPECT_EQ(form.IndicatorState(11), 6);
    EXPECT_EQ(statusTexts.last(), QStringLiteral("Авария:Тр "));
    EXPECT_EQ(alarmIcons.back(), 157);
    EXPECT_EQ(sounds, std::vector<SoundKind>{SoundKind::Hand});
}

// The window stores the record and closes (tested with the window).
TEST_F(FormTest, ExitAsksTheWindowToSaveAndClose) {
    int exits = 0;
    QObject::connect(&form, &ControlForm::exitRequested, [&] { ++exits; });
    form.ExitButton()->click();
    EXPECT_EQ(exits, 1);
}

TEST_F(FormTest, WritingWithoutAUnitReportsBothFailures) {
    autoWrite = true;
    form.ApplyButton()->click();
    // Two messages mean that the state write is still tried after the data write has failed.
    EXPECT_EQ(messages, (QStringList{"Ошибка при записи данных", "Ошибка при записи состояния"}));
    messages.clear();
    form.WriteButton()->click();
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(FormTest, WritingAppliesTheFormFirstAndWritesEvenAfterARefusedNumber) {
    form.LimitEdit(kTank)->setText("40");
    form.WriteButton()->click();
    EXPECT_EQ(doc.Unit().Settings.TankTempMax, 640);
    EXPECT_FALSE(form.FormDirty());

    messages.clear();
    form.LimitEdit(kTank)->setText("x");
    form.WriteButton()->click();
    // The refusal comes first because the form is applied before the write is requested. The write
    // follows anyway, with the settings last accepted, so 640 stays.
    EXPECT_EQ(messages, (QStringList{"Please enter a number.", "Ошибка при записи данных",
                                     "Ошибка при записи состояния"}));
    EXPECT_EQ(doc.Unit().Settings.TankTempMax, 640);
}

TEST_F(FormTest, ResetUnitStopWithoutAUnitSaysSo) {
    EXPECT_EQ(SettingsCommands(doc.Unit(), link, store).ResetUnitStop().messages,
              QStringList{"Error Write to block"});
}

// The form keeps its template's arrangement inside the 210-pixel column, and
// the font it picked lets every text fit its place.
TEST_F(FormTest, ArrangementFitsTheColumn) {
    const QSize page = form.PageSize();
    EXPECT_LE(page.width(), 210);
    const QWidget* content = form.widget();
    ASSERT_NE(content, nullptr);
    // Direct children only, because geometry() is relative to the parent. A deeper widget's
    // rectangle could not be compared with the page.
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(QRect(QPoint(0, 0), page).contains(child->geometry()))
            << child->metaObject()->className();
    }
    // Pairs each text with the size of the widget that draws it. The kind goes along because a
    // check box or a button needs room for more than its text.
    std::vector<FormFont::Text> texts;
    for (auto* label : content->findChildren<QLabel*>()) {
        texts.push_back({label->text(), FormFont::Kind::Label, label->size()});
    }
    for (auto* group : content->findChildren<GroupFrame*>()) {
        texts.push_back({group->Title(), FormFont::Kind::GroupTitle, group->size()});
    }
    for (auto* box : {form.MonitoringBox(), form.LogOutputBox()}) {
        texts.push_back({box->text(), FormFont::Kind::CheckBox, box->size()});
    }
    for (auto* button : {form.ApplyButton(), form.LogFileButton(), form.ExitButton()}) {
        texts.push_back({button->text(), FormFont::Kind::Button, button->size()});
    }
    for (const auto& t : texts) {
        EXPECT_TRUE(FormFont::Fits(form.font(), *form.style(), t)) << t.text.toStdString();
    }
}

// The form against the simulated unit on a pseudo-terminal.
class FormOnUnitTest : public testing::Test {
protected:
    // The work is in SetUp() and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow. The port gets the simulator's path before
    // anything is sent.
    void SetUp() override {
        SimOptions options;
        options.quiet = true;
        sim = std::make_unique<SimUnit>(options);
        ASSERT_TRUE(sim->StartPty()) << sim->ErrorText().toStdString();
        port.DeviceOverride = sim->DevicePath();
        form.SetMessageHandler([this](const QString& text) { messages << text; });
        form.SetSoundHandler([](SoundKind) {});
        RouteWrites(form, doc, link, store, messages);
        form.show();
    }

    // What the unit holds now, read back through a link of its own.
    BlockSettings UnitSettings() {
        // A second link on the same port, so the values come from the unit and not from data the
        // form's link may still hold. Reading sends requests of its own, which matters to tests
        // that count them.
        BlockLink reader(port);
        BlockSettings settings;
        EXPECT_TRUE(block_image::ReadAllBlocks(reader));
        block_image::UnpackReadImage(reader, &settings);
        return settings;
    }

    SettingsStore store;
    Document doc{store};
    std::unique_ptr<SimUnit> sim;
    Rs232Port port{store};
    BlockLink link{port};
    bool autoWrite = true;
    ControlForm form{doc, [this] { return autoWrite; }};
    MonitorCycle cycle{doc, &link, form};
    QStringList messages;
};

TEST_F(FormOnUnitTest, ApplyWithAutoWriteSendsTheFormToTheUnit) {
    form.LimitEdit(kTank)->setText("40");
    form.AlarmBox(kPress)->click();
    // Mode first, then the value: selecting a mode loads its stored set-point into the edit and
    // would replace the 20.03.
    form.ValveModeBox()->setCurrentIndex(3);
    form.ValveValueEdit()->setText("20.03");
    doc.Unit().Settings.UnitState = 0x30;
    form.ApplyButton()->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_FALSE(form.FormDirty());

    const BlockSettings unit = UnitSettings();
    EXPECT_EQ(unit.TankTempMax, 640);
    EXPECT_EQ(unit.AdcAlarmFlags & 0x01, 0x01);
    EXPECT_EQ(unit.ValveMode, 3);
    EXPECT_EQ(unit.ValveDephSet, 320);
    // The state byte went with the mask 0xF0: bits 4 and 5 set, the low bits kept.
    EXPECT_TRUE(sim->Control("state").contains("state=0x30"))
        << sim->Control("state").toStdString();
}

TEST_F(FormOnUnitTest, ApplyWithoutAutoWriteSendsNothing) {
    autoWrite = false;
    const std::uint64_t before = sim->Requests();
    form.LimitEdit(kTank)->setText("40");
    form.ApplyButton()->click();
    EXPECT_EQ(doc.Unit().Settings.TankTempMax, 640);
    // Has to stand before UnitSettings(), whose reading would raise the request count.
    EXPECT_EQ(sim->Requests(), before);
    EXPECT_NE(UnitSettings().TankTempMax, 640);

    form.WriteButton()->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(UnitSettings().TankTempMax, 640);
}

TEST_F(FormOnUnitTest, ARefusedNumberStillWritesTheSettingsAsTheyWere) {
    // The field still shows 31.25. If the form were applied, that would store 31.25 * 16 = 500
    // over the 480, so finding 480 in the unit shows that nothing was taken from the form.
    doc.Unit().Settings.ColTempMax = 480;  // changed behind the form
    form.LimitEdit(kTank)->setText("40");
    form.LimitEdit(kDeph)->setText("warm");
    form.WriteButton()->click();
    EXPECT_EQ(messages, QStringList{"Please enter a number."});
    const BlockSettings unit = UnitSettings();
    EXPECT_EQ(unit.ColTempMax, 480);
    // The 40 in the tank field was valid, but one bad number holds back the whole form, so the
    // unit keeps 500.
    EXPECT_EQ(unit.TankTempMax, 500);
}

TEST_F(FormOnUnitTest, SilentUnitGivesBothMessagesInTurn) {
    sim->Control("fault silent 1000");
    form.WriteButton()->click();
    // The unit is present but does not answer, and the outcome matches a missing device: the
    // failed data write does not stop the state write.
    EXPECT_EQ(messages, (QStringList{"Ошибка при записи данных", "Ошибка при записи состояния"}));
}

TEST_F(FormOnUnitTest, MonitoringPollsTheUnitThroughTheForm) {
    form.MonitoringBox()->click();
    // One tick makes one poll over the link and adds one sample. The lamps end in the same states
    // as in the run on test data.
    cycle.Tick();
    EXPECT_EQ(doc.Samples.size(), 1u);
    EXPECT_EQ(doc.Monitoring().bLinkOk, 1);
    EXPECT_EQ(form.IndicatorState(10), 1);
    EXPECT_EQ(form.IndicatorState(11), 5);
}

}  // namespace
