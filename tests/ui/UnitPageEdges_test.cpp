// The controller pages at their edges. Every numeric field against values its field
// cannot hold: the operator is told, the focus goes back to the field, and not
// one frame reaches the unit, even with "Применить" writing at once.
#include "engine/DirectJobRunner.h"
#include "engine/SilentProgress.h"
#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "link/BlockLink.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "platform/SettingsStore.h"
#include "tests/link/FakeLine.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingLine.h"
#include "ui/settings/UnitSheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <deque>

#include <string>
#include <vector>

namespace {

const QString kInteger = QStringLiteral("Please enter an integer.");
const QString kPositive = QStringLiteral("Please enter a positive integer.");
const QString kPercent = QStringLiteral("Please enter an integer between 0 and 100.");
// The limits are those of a signed 16-bit count of sixteenths: -32768 / 16 = -2048 and 32767 / 16
// = 2047.9375.
const QString kTemperature = QStringLiteral("Please enter a number between -2048 and 2047.9375.");

QString Between(int min, int max) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

QString NoFloat(const char* label) {
    return QStringLiteral("Поле «%1»: введите число от -3.40282e+38 до 3.40282e+38.")
        .arg(QString::fromUtf8(label));
}

struct Input {
    std::string text;
    QString message;
};

// One numeric field: its page, the mode that shows it (-1: any), its name,
// and the inputs it refuses with their messages: below and above its range,
// a huge number, 1e40, "nan" and "inf".
struct FieldCase {
    int page;
    int mode;
    // Only the pointer is kept, so the text must outlive the table, as the string literals in
    // Cases() do.
    const char* field;
    std::vector<Input> inputs;
};

// 300 still reads as an integer and gets the range message; the 20-digit number does not fit an
// int and is refused like text, with the integer message.
std::vector<Input> PercentInputs() {
    return {{"-1", kPercent},   {"101", kPercent},
            {"300", kPercent},  {"99999999999999999999", kInteger},
            {"1e40", kInteger}, {"nan", kInteger},
            {"inf", kInteger}};
}

// 1e39 fits a double but not a float, whose limit is about 3.4e38; 1e400 overflows even a double.
// Both must end in the same message, which carries the label given here. That label can differ
// from the control's name, as with the multiplier on the tank and reserve pages.
std::vector<Input> FloatInputs(const char* label) {
    return {{"-1e39", NoFloat(label)}, {"1e39", NoFloat(label)}, {"1e400", NoFloat(label)},
            {"1e40", NoFloat(label)},  {"nan", NoFloat(label)},  {"-inf", NoFloat(label)},
            {"inf", NoFloat(label)}};
}

std::vector<Input> OffsetInputs() {
    const QString range = Between(-32768, 32767);
    return {{"-40000", range},  {"70000", range},  {"99999999999999999999", kInteger},
            {"1e40", kInteger}, {"nan", kInteger}, {"inf", kInteger}};
}

std::vector<Input> TemperatureInputs() {
    return {{"-2049", kTemperature}, {"2048", kTemperature}, {"1e300", kTemperature},
            {"1e400", kTemperature}, {"1e40", kTemperature}, {"nan", kTemperature},
            {"inf", kTemperature}};
}

// These fields take exponent notation, so 1e6 is a number out of range here, while the integer
// fields refuse 1e40 as no integer. All six inputs share the range message passed in.
std::vector<Input> CountInputs(const QString& range) {
    return {{"-1e6", range}, {"1e6", range}, {"1e400", range},
            {"1e40", range}, {"nan", range}, {"inf", range}};
}

// The minus sign alone is refused with the "positive" message, before any range is looked at. min
// only shapes the range message; the input above the range is max + 1, so 65534 is tried with
// 65535.
std::vector<Input> UnsignedInputs(int min, int max) {
    return {{"-1", kPositive},
            {std::to_string(max + 1), Between(min, max)},
            {"99999999999999999999", kPositive},
            {"1e40", kPositive},
            {"nan", kPositive},
            {"inf", kPositive}};
}

// Unlike the unsigned fields, a value just below the range gets the range message too: for 1 to
// 255 the inputs are 0 and 256.
std::vector<Input> SignedInputs(int min, int max) {
    return {{std::to_string(min - 1), Between(min, max)},
            {std::to_string(max + 1), Between(min, max)},
            {"99999999999999999999", kInteger},
            {"1e40", kInteger},
            {"nan", kInteger},
            {"inf", kInteger}};
}

// The values are used as tab indexes of the sheet, so their order must follow the order of its
// tabs.
enum Page { kTank, kValve, kLimits, kLogInputs, kDisplay, kReserve };

const QString kTankPressure =
    QStringLiteral("Please enter a number between -2657.529 and 2650.806.");
const QString kReserveAdc = QStringLiteral("Please enter a number between -32768 and 32767.");

// A case with mode -1 leaves the mode as the case before it set it, so fields shown in one mode
// only must name that mode.
std::vector<FieldCase> Cases() {
    return {
        {kTank, -1, "Смещение АЦП", OffsetInputs()},
        {kTank, -1, "Множитель АЦП", FloatInputs("Бак: Множитель АЦП")},
        {kTank, -1, "Номер термометра бака", UnsignedInputs(1, 4)},
        {kTank, 1, "ШИМ(%)", PercentInputs()},
        {kTank, 2, "Дбака", CountInputs(kTankPressure)},
        {kTank, 2, "Давл.Кпроп", FloatInputs("Давл.Кпроп")},
        {kTank, 2, "Давл.Кинт", FloatInputs("Давл.Кинт")},
        {kTank, 2, "Давл.Кдиф", FloatInputs("Давл.Кдиф")},
        {kTank, 3, "Тбака", TemperatureInputs()},
        {kTank, 3, "Темп.Кпроп", FloatInputs("Темп.Кпроп")},
        {kTank, 3, "Темп.Кинт", FloatInputs("Темп.Кинт")},
        {kTank, 3, "Темп.Кдиф", FloatInputs("Темп.Кдиф")},
        {kValve, 2, "ШИМ(%)", PercentInputs()},
        {kValve, 3, "Тдеф", TemperatureInputs()},
        {kValve, 4, "Ткол", TemperatureInputs()},
        {kValve, 5, "Ткол-Тдеф", TemperatureInputs()},
        {kValve, -1, "Кпроп", FloatInputs("Клапан: Кпроп")},
        {kValve, -1, "Кинт", FloatInputs("Клапан: Кинт")},
        {kValve, -1, "Кдифф", FloatInputs("Клапан: Кдифф")},
        {kValve, -1, "Период ШИМ\n(тики 100 мс)", UnsignedInputs(1, 65534)},
        {kValve, -1, "Номер термометра\nколонны (1..4)", UnsignedInputs(1, 4)},
        {kValve, -1, "Номер термометра\nдефлегматора(1..4)", UnsignedInputs(1, 4)},
        {kValve, -1, "Длит.импульса для\nимп. клап.(0.5 мс тики)", UnsignedInputs(0, 255)},
        {kLimits, -1, "Максим. время отсутствия связи (сек)", SignedInputs(1, 255)},
        {kDisplay, -1, "Подсветка (%)", PercentInputs()},
        {kDisplay, -1, "Контраст (%)", PercentInputs()},
        {kReserve, -1, "Смещение АЦП", OffsetInputs()},
        {kReserve, -1, "Множитель АЦП", FloatInputs("Резерв: Множитель АЦП")},
        {kReserve, -1, "Номер резервного термометра", SignedInputs(1, 4)},
        {kReserve, 1, "ШИМ(%)", PercentInputs()},
        {kReserve, 2, "Стаб. АЦП3", CountInputs(kReserveAdc)},
        {kReserve, 3, "Стаб. Трез", TemperatureInputs()},
        {kReserve, -1, "К проп", FloatInputs("Резерв: К проп")},
        {kReserve, -1, "К инт", FloatInputs("Резерв: К инт")},
        {kReserve, -1, "К диф", FloatInputs("Резерв: К диф")},
    };
}

// The sheet over a line that records every frame and never answers.
class FieldRanges : public testing::Test {
protected:
    // Controls of different modes can share a name, so only one that would show on its page
    // counts. isVisibleTo() asks relative to the page, which works even when its tab is not the
    // current one. Line breaks in the name are read as spaces; nullptr means no match.
    template <typename T>
    T* Find(QWidget* page, const char* name) {
        for (T* w : page->findChildren<T*>()) {
            if (w->accessibleName() ==
                    QString::fromUtf8(name).replace(QLatin1Char('\n'), QLatin1Char(' ')) &&
                w->isVisibleTo(page))
                return w;
        }
        return nullptr;
    }

    // A failed assertion here leaves only this helper, not the test that called it.
    void ChooseMode(QWidget* page, int mode) {
        if (mode < 0)
            return;
        auto* list = Find<QComboBox>(page, "Режим работы");
        ASSERT_NE(nullptr, list);
        list->setCurrentIndex(mode);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the signal is sent by hand.
        emit list->activated(mode);
    }

    // Members are built in this order and destroyed in reverse: the sheet comes last because its
    // context refers to the document and the job runner, which in turn rests on the link and the
    // lines.
    SettingsStore store;
    Document doc{store};
    FakeLine silent;
    RecordingLine line{silent};
    BlockLink link{line};
    DirectJobRunner jobs{link};
    RecordingDialogs dialogs;
    // The first callback turns automatic writing on, so a page that passed its checks would send
    // frames at once; the last one turns the read-back after a write off.
    UnitSheet sheet{UnitPageContext{doc, jobs, [] { return true; }, [] {}, [] { return false; }}};
};

TEST_F(FieldRanges, EveryNumericFieldRefusesWhatItCannotHoldAndSendsNothing) {
    sheet.show();
    // Taken once, before the first case, so a value stored by any earlier case would show up in
    // the later comparisons as well.
    const QByteArray before = RecordBytes(doc.Unit().Settings);
    for (const FieldCase& c : Cases()) {
        QWidget* page = sheet.Tabs()->widget(c.page);
        sheet.Tabs()->setCurrentIndex(c.page);
        ChooseMode(page, c.mode);
        auto* edit = Find<QLineEdit>(page, c.field);
        ASSERT_NE(nullptr, edit) << c.field;
        const QString shown = edit->text();
        for (const Input& input : c.inputs) {
            SCOPED_TRACE(std::string(c.field) + " = " + input.text);
            dialogs.messages.clear();
            edit->setText(QString::fromStdString(input.text));
            Find<QPushButton>(page, "Применить")->click();
            // Joining the messages makes a second box fail the comparison too, not just a wrong
            // first one.
            EXPECT_EQ(input.message.toStdString(), dialogs.messages.join('|').toStdString());
            EXPECT_EQ(edit, sheet.focusWidget());
            EXPECT_EQ(0u, line.frames.size());
            EXPECT_EQ(before, RecordBytes(doc.Unit().Settings));
        }
        // The refused text must go before the next case: it would be refused again at the next
        // click, and the sheet does not leave a page that holds it.
        edit->setText(shown);
    }
}

// Same line and same callbacks as the test above, but with 100, the top of the percent range: the
// value is stored and frames do go out, so the zero count there comes from the refusal.
TEST_F(FieldRanges, AValueInRangeIsSentSoTheCheckAboveIsNotVacuous) {
    sheet.show();
    QWidget* page = sheet.Tabs()->widget(kTank);
    ChooseMode(page, 1);
    Find<QLineEdit>(page, "ШИМ(%)")->setText(QStringLiteral("100"));
    Find<QPushButton>(page, "Применить")->click();
    EXPECT_EQ(100, doc.Unit().Settings.TankPwmSet);
    EXPECT_FALSE(line.frames.empty());
    // The line never answers, so the attempt ends in a read error, told once.
    EXPECT_EQ(QStringList{"Ошибка чтения из блока"}, dialogs.messages);
}

// The messages of one action come one after the other, in their order: a
// job that ends while the operator reads the first box adds its box after it,
// not over it.
TEST(UnitPageMessages, ComeOneAfterTheOtherInTheirOrder) {
    // Keeps the jobs instead of running them, so the test decides when each one ends, even in the
    // middle of another job's done().
    struct HeldJobs : UnitJobRunner {
        void Run(UnitJob job) override { jobs.push_back(std::move(job)); }
        bool Busy() const override { return !jobs.empty(); }
        std::deque<UnitJob> jobs;
    } held;
    SettingsStore store;
    Document doc{store};
    FakeLine silent;
    BlockLink link{silent};
    RecordingDialogs dialogs;
    UnitSheet sheet{UnitPageContext{doc, held, [] { return false; }, [] {}, [] { return false; }}};
    sheet.show();
    // The job leaves the queue before it runs. Its done() may open a box whose callback calls
    // runNext again, and that inner call must find the next job at the front, not this one.
    auto runNext = [&] {
        UnitJob job = std::move(held.jobs.front());
        held.jobs.pop_front();
        SilentProgress progress;
        job.work(link, progress);
        job.done();
    };
    QStringList openWhileFirst;
    dialogs.onMessage = [&](const QString&) {
        // Only the first box starts the second job. Without the size check the second message
        // would try to run a further one, and front() on an empty deque is undefined.
        if (dialogs.messages.size() != 1 || held.jobs.empty())
            return;
        // The modal box's own event loop delivers the commit's end.
        runNext();
        // Copied after the inner job has ended but while the first box still counts as open: its
        // failure must be waiting by now, not shown.
        openWhileFirst = dialogs.messages;
    };
    for (QPushButton* button : sheet.Tabs()->widget(0)->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Записать в ПЗУ блока"))
            button->click();
    }
    // One click queues both the write and the commit before either has run.
    ASSERT_EQ(2u, held.jobs.size());
    // This single call runs both jobs, the second from inside the first one's message box.
    runNext();
    EXPECT_EQ(QStringList{"Ошибка чтения из блока"}, openWhileFirst);
    EXPECT_EQ((QStringList{"Ошибка чтения из блока", "Ошибка записи в ПЗУ блока"}),
              dialogs.messages);
}

}  // namespace
