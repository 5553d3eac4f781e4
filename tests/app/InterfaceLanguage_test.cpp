/*
 * Checks how the interface language is chosen from the command-line option and the locale
 * variables, and what installing it changes in the texts of live widgets, the core's messages and
 * the data log. The fixture's tests work on one shared application object:
 * InterfaceLanguage::Install puts translators there and the fixture's destructor takes them out
 * again, so a test has to install the language it wants. Shown() and LogTexts() build their
 * objects afresh on each call, and so read the language in effect at that moment. The last test
 * installs nothing and reads the translation file itself as XML.
 */
#include "app/InterfaceLanguage.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/ReviewWindow.h"
#include "app/SettingsMenuController.h"
#include "engine/LiveStatus.h"
#include "engine/SettingsDifferences.h"
#include "engine/WriteCheck.h"
#include "files/DataLog.h"
#include "files/DataLogContents.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "measurementlist/ColumnTable.h"
#include "model/Document.h"
#include "pagelogic/PageExchange.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/form/ControlForm.h"
#include "ui/views/GraphSelector.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Language = InterfaceLanguage::Language;

// Starts from an empty environment, not the process's own, so the locale of the machine running
// the tests cannot reach the cases. A null pointer leaves its variable unset, which is not the
// same as setting it to an empty string.
QProcessEnvironment Locale(const char* lcAll, const char* lcMessages, const char* lang) {
    QProcessEnvironment environment;
    const std::pair<const char*, const char*> values[] = {
        {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
    for (const auto& [name, value] : values) {
        if (value)
            environment.insert(QLatin1String(name), QString::fromLatin1(value));
    }
    return environment;
}

TEST(InterfaceLanguage, EnglishOnlyWhenTheOptionOrTheLocaleAsksForIt) {
    // One row is one call of Choose. In the row with LC_ALL "C.UTF-8" the two other variables both
    // ask for English, yet Source is expected: a variable that is set decides, even when it names
    // no language to translate into.
    struct Case {
        const char* option;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr, Language::Source},
        {"", nullptr, nullptr, "en_US.UTF-8", Language::English},
        {"", nullptr, nullptr, "en", Language::English},
        {"", nullptr, nullptr, "ru_RU.UTF-8", Language::Source},
        {"", nullptr, nullptr, "C", Language::Source},
        {"", nullptr, nullptr, "C.UTF-8", Language::Source},
        // "en" must be the language, not just the first letters.
        {"", nullptr, nullptr, "enx_XX", Language::Source},
        // POSIX order: LC_ALL, then LC_MESSAGES, then LANG.
        {"", "C.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Language::Source},
        {"", nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
        {"", "en_US.UTF-8", nullptr, "ru_RU.UTF-8", Language::English},
        // The option wins over the locale either way.
        {"ru", nullptr, nullptr, "en_US.UTF-8", Language::Source},
        {"en", "C", nullptr, "ru_RU.UTF-8", Language::English},
        {"EN", nullptr, nullptr, nullptr, Language::English},
    };
    for (const Case& c : cases) {
        // All rows share one EXPECT_EQ, so the trace is what tells which row failed; "-" marks an
        // unset variable.
        SCOPED_TRACE(::testing::Message()
                     << "--lang '" << c.option << "' LC_ALL " << (c.lcAll ? c.lcAll : "-")
                     << " LC_MESSAGES " << (c.lcMessages ? c.lcMessages : "-") << " LANG "
                     << (c.lang ? c.lang : "-"));
        EXPECT_EQ(InterfaceLanguage::Choose(QString::fromLatin1(c.option),
                                            Locale(c.lcAll, c.lcMessages, c.lang)),
                  c.expected);
    }
}

// The tests' own environment never asks for the translation.
TEST(InterfaceLanguage, TheTestsRunInTheSourceLanguage) {
    // Reads the real environment of the process. The other tests compare against Russian texts, so
    // a run started with LANG=en_US.UTF-8 and nothing overriding it is reported here.
    EXPECT_EQ(InterfaceLanguage::Choose({}, QProcessEnvironment::systemEnvironment()),
              Language::Source);
}

// The texts the tests look at, read from the live widgets and the core.
struct ShownTexts {
    QString controllerSettings;
    QString settingsMenu;
    QString monitoring;
    QString writeButton;
    QString unitState;
    QString readFailed;
};

// The bar lives only for this call; the title is returned as a string of its own. value() gives
// null for an index outside the bar, so a missing menu yields an empty text and a failed
// comparison instead of a crash.
QString MenuTitle(const MainMenu& menu, int index) {
    QMenuBar bar;
    menu.FillMenuBar(&bar);
    return bar.actions().value(index) ? bar.actions().value(index)->text() : QString();
}

// The objects are declared in the order they depend on each other, so the form goes before the
// document and the document before the store.
ShownTexts Shown() {
    ShownTexts texts;
    MainMenu menu;
    texts.controllerSettings = menu.Action(cmd::kUnitSettings)->text();
    // Index 3 is the fourth menu of the bar, counted from 0; another order of the menus needs
    // another index here.
    texts.settingsMenu = MenuTitle(menu, 3);
    SettingsStore store;
    Document doc(store);
    ControlForm form(doc);
    // The caption is both what is looked for and what is checked, so the box is accepted in either
    // language and the caller decides which one is right. If neither matches, the text stays empty
    // and the caller's comparison fails.
    for (auto* box : form.findChildren<QCheckBox*>()) {
        if (box->text() == QLatin1String("Monitoring") || box->text() == u"Мониторинг")
            texts.monitoring = box->text();
    }
    // Only the beginning is matched, so the full wording is still checked by the callers. Of
    // several matching buttons the last one found is kept.
    for (auto* button : form.findChildren<QPushButton*>()) {
        if (button->text().startsWith(QLatin1String("Write")) ||
            button->text().startsWith(u"Записать"))
            texts.writeButton = button->text();
    }
    texts.unitState = live_status::StateText(doc);
    texts.readFailed = page_exchange::ReadFailed();
    return texts;
}

// What goes into the data log, which must not follow the language.
QString LogTexts() {
    // A fixed time makes two calls comparable: whatever differs between their results comes from
    // the language, not from the clock.
    const QDateTime time(QDate(2026, 3, 14), QTime(9, 41, 29));
    const ParamTable table;
    return FormatLogStartLine(time) + FormatLogHeader(table) + FormatLogStopLine(time);
}

// The clean-up sits in the destructor, so it runs after a failed ASSERT as well and a translator
// does not leak into the next test.
class EnglishInterface : public testing::Test {
protected:
    ~EnglishInterface() override {
        // Finds the translators that are children of the application object; one installed without
        // that parent would stay in force. findChildren returns its own list, so deleting the
        // objects does not disturb the loop.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// The baseline for the English test below: the same six texts with no translator installed. It
// also fails if an earlier test left its translator behind.
TEST_F(EnglishInterface, WithoutTheTranslationTheTextsAreRussian) {
    const ShownTexts texts = Shown();
    EXPECT_EQ(texts.controllerSettings, u"Установки &контроллера");
    EXPECT_EQ(texts.settingsMenu, u"&Установки");
    EXPECT_EQ(texts.monitoring, u"Мониторинг");
    EXPECT_EQ(texts.writeButton, u"Записать в блок");
    EXPECT_EQ(texts.unitState, u"Неизвестно");
    EXPECT_EQ(texts.readFailed, u"Ошибка чтения из блока");
}

// The question boxes, the standard dialogs and the edit boxes' menus are Qt's
// own; in the Russian interface they speak Russian too.
TEST_F(EnglishInterface, QtsOwnTextsFollowTheInterfaceLanguage) {
    // The box is never shown. Setting the standard buttons already creates them, so button() finds
    // both.
    const auto yesNo = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text() + QLatin1Char('/') +
               box.button(QMessageBox::No)->text();
    };
    EXPECT_EQ(yesNo(), "&Yes/&No");
    // Installing the source language is not an empty step: the program's texts need no
    // translation, but Qt's own are English until this call.
    ASSERT_TRUE(InterfaceLanguage::Install(Language::Source, *qApp));
    EXPECT_EQ(yesNo(), u"&Да/&Нет");
    // Asks by the edit box's translation context directly, so no context menu has to be opened.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), u"&Копировать");
    // The program's own texts are the source texts already.
    EXPECT_EQ(Shown().unitState, u"Неизвестно");
}

TEST_F(EnglishInterface, TheTranslationSpeaksEnglishAndLeavesTheLogAlone) {
    // Has to be taken before Install, or both sides of the later comparison would be made under
    // the translation.
    const QString logBefore = LogTexts();
    ASSERT_TRUE(InterfaceLanguage::Install(Language::English, *qApp));
    const ShownTexts texts = Shown();
    EXPECT_EQ(texts.controllerSettings, "&Controller settings");
    EXPECT_EQ(texts.settingsMenu, "&Settings");
    EXPECT_EQ(texts.monitoring, "Monitoring");
    EXPECT_EQ(texts.writeButton, "Write to unit");
    EXPECT_EQ(texts.unitState, "Unknown");
    EXPECT_EQ(texts.readFailed, "Error reading from the unit");
    EXPECT_EQ(LogTexts(), logBefore);
    // Equality alone would also hold if the header had no names in either reading; this pins the
    // Russian default name in it.
    EXPECT_TRUE(LogTexts().contains(u"Тбак"));
}

// The tables' default names are shown in English while untouched; a typed
// name, even another slot's default, is shown as typed; what is stored and
// logged stays as it was.
TEST_F(EnglishInterface, DefaultNamesAreShownInEnglishWhileUntouched) {
    ASSERT_TRUE(InterfaceLanguage::Install(Language::English, *qApp));
    ParamTable params;
    // This is slot 1's default typed into slot 2. A default is translated only in its own slot, so
    // slot 2 shows "Тбак" while slot 1, left untouched, shows "Ttank".
    params[2].Name = QString::fromUtf8("Тбак");
    params[3].Name = QString::fromUtf8("Куб");
    EXPECT_EQ(params.ShownName(0), "Time");
    EXPECT_EQ(params.ShownName(1), "Ttank");
    EXPECT_EQ(params.ShownName(2), u"Тбак");
    EXPECT_EQ(params.ShownName(3), u"Куб");
    // Showing a name in English must not write it back: the stored name of slot 1 is still the
    // Russian one.
    EXPECT_EQ(params[1].Name, u"Тбак");
    EXPECT_TRUE(FormatLogHeader(ParamTable()).startsWith(u"Время\tТбак\t"));

    GraphTable graphs;
    graphs[6].Name = QStringLiteral("Pressure");
    GraphSelector selector;
    selector.Fill(graphs, ColorTable());
    EXPECT_EQ(selector.itemText(1), "1:Ttank");
    EXPECT_EQ(selector.itemText(5), "5:Tcol-Tdeph");
    EXPECT_EQ(selector.itemText(6), "6:Pressure");
    // The expected value comes from a second table given the same single name, so the test does
    // not spell out the stored format, and an English name that had reached the first table would
    // show as a difference.
    EXPECT_EQ(graphs.Store(), [] {
        GraphTable stored;
        stored[6].Name = QStringLiteral("Pressure");
        return stored.Store();
    }());

    const ColumnTable columns;
    EXPECT_EQ(columns.ShownName(7), "ADC_res");
}

// The start-up's messages and the read-back's, which put texts of the
// program and the settings' labels together.
TEST_F(EnglishInterface, StartUpAndReadBackMessagesAreEnglishAndKeepTheSymbols) {
    ASSERT_TRUE(InterfaceLanguage::Install(Language::English, *qApp));

    // A first start: the message of the empty store still names the file.
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc(store);
    Rs232Port port(store);
    BlockLink link(port);
    QWidget window;
    SettingsMenuController controller(doc, link, port, store, &window);
    controller.Activate();
    // An ASSERT, because the message is taken by index below.
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The path is asked of the store and put into the platform's own separators, so the expected
    // text fits the machine the test runs on.
    const QString expected =
        "Not in the settings\nThe program's default controller settings are in effect.\n"
        "Settings file: " +
        QDir::toNativeSeparators(store.FilePath()) +
        "\nTo store them: \"Settings\" → \"Store the current settings in the registry\", or the "
        "\"Exit\" button on the form.";
    EXPECT_EQ(dialogs.messages[0].toStdString(), expected.toStdString());

    BlockSettings stored;
    BlockSettings unit;
    stored.ValveOutInvert = 1;
    // Set relative to the unit's value, so the two differ whatever the default is. The check below
    // therefore stops after "stored " and names no number.
    stored.TankTempMax = unit.TankTempMax + 10;
    const QString question =
        settings_differences::QuestionText(settings_differences::Compare(stored, unit));
    EXPECT_TRUE(question.startsWith(
        "The settings in the controller differ from those stored in the program:\n"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("\nValve: Inverted output: stored on, in the controller off"))
        << question.toStdString();
    EXPECT_TRUE(question.contains(u"\nТбМакс: stored ")) << question.toStdString();
    EXPECT_TRUE(question.endsWith("\n\nWrite the stored settings to the controller?"));

    BlockSettings sent;
    sent.DisplayContrast = 50;
    // A block of zeros plays the part of what was read back, so the contrast of 50 sent is met by
    // 0. The message gives both numbers in decimal and hex: 50 is 0x32.
    const std::vector<std::uint8_t> block1(64, 0);
    const QString readBack = write_check::DifferenceText(write_check::CompareDisplay(sent, block1));
    EXPECT_TRUE(
        readBack.startsWith("Reading back from the unit did not confirm the write:\n"
                            "display command (block "))
        << readBack.toStdString();
    EXPECT_TRUE(readBack.contains("(Contrast (%)): written 50 (0x32), in the controller 0 (0x00)"))
        << readBack.toStdString();
}

// English counts lines as one or many, where Russian words 1, 21 and 2...4
// differently.
TEST_F(EnglishInterface, SkippedLinesOfADataLogAreCountedInEnglish) {
    ASSERT_TRUE(InterfaceLanguage::Install(Language::English, *qApp));
    const struct {
        std::int64_t skipped;
        const char* expected;
    } cases[] = {
        {1, "1 line of the file log.txt skipped (wrong number of fields or not a number): 7."},
        {2,
         "2 lines of the file log.txt skipped (wrong number of fields or not a number): 7 "
         "and 1 more."},
        {11,
         "11 lines of the file log.txt skipped (wrong number of fields or not a number): 7 "
         "and 10 more."},
        {21,
         "21 lines of the file log.txt skipped (wrong number of fields or not a number): 7 "
         "and 20 more."},
    };
    for (const auto& c : cases) {
        DataLogContents contents;
        // No file is opened, the contents are filled in by hand. The message is expected to name
        // the file without its directory.
        contents.path = QStringLiteral("/tmp/log.txt");
        contents.skippedCount = c.skipped;
        contents.skippedLines = {7};
        EXPECT_EQ(ReviewWindow::SkippedMessage(contents).toStdString(), c.expected);
    }
}

// Every source text has its translation, and each translation keeps the
// source's place markers (%1...) and menu accelerators.
TEST(InterfaceLanguage, EveryTextIsTranslatedWithItsMarkers) {
    QFile file(QStringLiteral(KORVEL_TS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Only the mark itself is captured, not the letter after "&", since an accelerator may sit on
    // another letter in the translation.
    const QRegularExpression marker(QStringLiteral("%\\d|&(?!&)"));
    auto markers = [&](const QString& text) {
        QStringList found;
        for (auto it = marker.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        // Sorted, because a translation may use the markers in another order: "%2 of %1" matches
        // "%1: %2".
        found.sort();
        return found;
    };
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // Kept until the translation that follows it in the same message; the comparison
            // relies on that order of the elements.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // Must be read before readElementText(), which moves the reader past the start element
            // and its attributes.
            const bool unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString translation = xml.readElementText();
            SCOPED_TRACE(source.toStdString());
            EXPECT_FALSE(unfinished);
            EXPECT_FALSE(translation.isEmpty());
            EXPECT_EQ(markers(translation), markers(source));
        }
    }
    // A parse error ends the loop just as the end of the file does, so without this check a
    // damaged file would pass on its first messages. An element nested in a source or translation
    // also counts as an error, as readElementText() does not accept one by default.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Guards against passing without having compared anything.
    EXPECT_GT(messages, 0);
}

}  // namespace
