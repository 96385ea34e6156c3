/*
 * Exercises TLocalizer against tables written into a temporary folder. The tests cover the lookup
 * fallback from table to registered default to a fixed text, the line-break escapes, the choice of
 * language at start-up and when the offered mask narrows, refusals and errors for unavailable or
 * unreadable tables, translation of windows by object name, and harvest mode, which writes the
 * current window texts to a file instead of translating them. The fixture clears the stored
 * "Sprache" value before and after each test so one test's language choice cannot reach another.
 * RecordingPrompt collects the messages the localizer shows. LocFormat/LocText and the TDebug
 * trace lines are checked as well.
 */
#include "base/TDebug.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "platform/AppError.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Lists live in widgets the base layer cannot see; a string-list property "items" stands in for one
// here, and a property "isWindow" marks windows of their own.
class FakeAdapter : public ITranslationAdapter {
public:
    // Text declines every object and SetText refuses every write, so captions, titles and hints in
    // these tests change only through what TLocalizer itself does with Qt properties. The adapter
    // contributes the window mark and one list.
    bool IsWindow(const QObject* o) const override { return o->property("isWindow").toBool(); }
    std::optional<QString> Text(const QObject*, const QString&) const override { return std::nullopt; }
    bool SetText(QObject*, const QString&, const QString&) override { return false; }
    // Only objects carrying an "items" property report a list named "Items", so objects such as
    // "plain" get no list keys read or written.
    QStringList ListNames(const QObject* o) const override {
        return o->property("items").isValid() ? QStringList{QStringLiteral("Items")} : QStringList();
    }
    QStringList List(const QObject* o, const QString&) const override { return o->property("items").toStringList(); }
    // Writes the new items back into the property, where the tests read them.
    void SetList(QObject* o, const QString&, const QStringList& items) override { o->setProperty("items", items); }
};

// Counts the calls TLocalizer makes around a translation. A single RegisterWindow is expected to
// give before 1 and after 2.
class Hooks : public ITranslatable {
public:
    void BeforeTranslate() override { ++before; }
    void AfterTranslate() override { ++after; }
    int before = 0;
    int after = 0;
};

class LocalizerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so loc goes before the adapter and the folder it
    // points at.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        loc.SetTableFolder(folder.path());
        loc.SetTranslationAdapter(&adapter);
        Settings().DeleteValue(QString(), QStringLiteral("Sprache"));
    }
    void TearDown() override { Settings().DeleteValue(QString(), QStringLiteral("Sprache")); }

    // Index 1 is written as "101.ini" in the fixture folder, as the wide text the localizer loads.
    void Table(int index, const QString& text) {
        WriteFile(QDir(folder.path()).filePath(QString::number(100 + index) + QStringLiteral(".ini")), WideTable(text));
    }

    QTemporaryDir folder;
    FakeAdapter adapter;
    RecordingPrompt prompt;
    TLocalizer loc;
};

TEST_F(LocalizerTest, LookupFallsBackFromTableToDefaultsToFixedText) {
    // "#13##10#" decodes to CR LF. "Hidden" holds the no-text marker, so its registered default is
    // used. "Empty" has no default, so the empty result shows that an empty table value is
    // returned as it stands rather than falling back.
    Table(1, QStringLiteral("[Default]\n"
                            "Lines=one#13##10#two\n"
                            "Hidden=QD2001 kein String\n"
                            "Both=from table\n"
                            "Empty=\n"
                            "[Other]\n"
                            "Key=other section\n"));
    loc.SetDefault(QStringLiteral("Default"), QStringLiteral("Hidden"), QStringLiteral("from defaults"));
    loc.SetDefault(QStringLiteral("Default"), QStringLiteral("Both"), QStringLiteral("unused default"));
    loc.SetDefault(QStringLiteral("Default"), QStringLiteral("OnlyDefault"), QStringLiteral("a\r\nb"));
    loc.SetLanguage(1);
    ASSERT_TRUE(loc.HasTable());

    // "Nowhere" is in neither the table nor the defaults and gets the fixed text. "Both" shows
    // that the table wins over a default.
    const std::map<QString, QString> cases = {
        {QStringLiteral("Lines"), QStringLiteral("one\r\ntwo")},
        {QStringLiteral("Hidden"), QStringLiteral("from defaults")},
        {QStringLiteral("Both"), QStringLiteral("from table")},
        {QStringLiteral("Empty"), QString()},
        {QStringLiteral("OnlyDefault"), QStringLiteral("a\r\nb")},
        {QStringLiteral("Nowhere"), QStringLiteral("kein Defaultwert definiert")},
        {QStringLiteral("lines"), QStringLiteral("one\r\ntwo")}, // keys ignore case
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(loc.GetText(QStringLiteral("Default"), key), expected) << key.toStdString();
    EXPECT_EQ(loc.GetText(QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("other section"));
    // "Key" exists only in section Other, so looking it up in Default finds nothing. Sections do
    // not share keys.
    EXPECT_EQ(loc.GetText(QStringLiteral("Default"), QStringLiteral("Key")), TLocalizer::kNoDefault);
}

TEST(LocalizerEscapes, DecodeLfBeforeCrAndEncodeRoundTrips) {
    // A lone "#13#" becomes a lone CR, just as "#10#" becomes LF.
    EXPECT_EQ(TLocalizer::DecodeEscapes(QStringLiteral("a#13##10#b#10#c#13#")), QStringLiteral("a\r\nb\nc\r"));
    // "#10#" is replaced first, so "#1#10#0#" becomes "#1\n0#", not a CR.
    EXPECT_EQ(TLocalizer::DecodeEscapes(QStringLiteral("#1#10#0#")), QStringLiteral("#1\n0#"));
    // CR LF is written as "#13##10#" and a lone LF as "#10#", which DecodeEscapes turns back into
    // the same text.
    EXPECT_EQ(TLocalizer::EncodeEscapes(QStringLiteral("a\r\nb\n")), QStringLiteral("a#13##10#b#10#"));
}

TEST_F(LocalizerTest, BuiltInDefaultsAndPlatformTextsFollowTheLanguage) {
    // Before any table is loaded, the German built-in texts answer. IDS_ERROR has no platform text
    // at all and gives an empty string.
    EXPECT_EQ(loc.GetText(QStringLiteral("Localizer"), QStringLiteral("NoLanguageFile")),
              QStringLiteral("Die Sprache wird nicht unterstützt"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("XSmkcCtrl")), QStringLiteral("Strg+"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("IDS_mbYes")), QStringLiteral("&Ja"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("IDS_ERROR")), QString()); // no platform text

    Table(1, QStringLiteral("[Default]\nXSmkcCtrl=Ctrl+\nIDS_mbYes=Yes\n"));
    // The English table overrides only the keys it holds. XSmkcAlt is absent from it and keeps its
    // built-in text.
    loc.SetLanguage(1);
    EXPECT_EQ(loc.PlatformText(QStringLiteral("XSmkcCtrl")), QStringLiteral("Ctrl+"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("IDS_mbYes")), QStringLiteral("Yes"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("XSmkcAlt")), QStringLiteral("Alt+")); // default stays
    EXPECT_EQ(loc.LanguageCode(), QStringLiteral("eng"));
}

TEST_F(LocalizerTest, SetLanguageRefusesUnavailableLanguagesWithAMessage) {
    Table(1, QStringLiteral("[Default]\nA=English\n"));
    Table(2, QStringLiteral("[Default]\nA=Français\n"));
    Table(25, QStringLiteral("[Default]\nA=beyond the table\n"));
    // Mask 0x3 offers only indexes 0 and 1. Index 2 has a table but is not offered, 3 has neither,
    // 25 has a file but lies beyond the language list, and -1 and 40 are out of range. Each is
    // refused with the same message and leaves no table loaded.
    loc.SetLanguageMask(0x3);
    for (int index : {2, 3, 25, -1, 40}) {
        prompt.messages.clear();
        loc.SetLanguage(index);
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("Ausgewählte Sprache steht nicht zur Verfügung")})
            << index;
        EXPECT_FALSE(loc.HasTable()) << index;
    }
    EXPECT_TRUE(loc.IsLanguageAvailable(1));
    // Being offered is not enough: in this folder index 0 has no table, so it is unavailable.
    EXPECT_FALSE(loc.IsLanguageAvailable(0)); // offered, but no table
}

TEST_F(LocalizerTest, UnreadableTableRaisesAndKeepsTheCurrentLanguage) {
    Table(1, QStringLiteral("[Default]\nA=English\n[Localizer]\nNoLanguageFile=The language is not supported\n"));
    loc.SetLanguage(1);
    // 102.ini is empty and has no sections, and 103.ini is a directory. Both must raise an error
    // rather than switch.
    WriteFile(QDir(folder.path()).filePath(QStringLiteral("102.ini")), QByteArray()); // no sections
    QDir(folder.path()).mkdir(QStringLiteral("103.ini"));                             // cannot be opened as a file
    for (int index : {2, 3}) {
        try {
            loc.SetLanguage(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const AppError& e) {
            // The message is built from the current English "NoLanguageFile" text followed by ": "
            // and the requested language code.
            EXPECT_EQ(e.message(), QStringLiteral("The language is not supported: ") + TLocalizer::LanguageCode(index));
        }
        // After the failure, the language and its texts remain those of table 1.
        EXPECT_EQ(loc.Language(), 1);
        EXPECT_EQ(loc.GetText(QStringLiteral("Default"), QStringLiteral("A")), QStringLiteral("English"));
    }
}

// The start-up choice: the stored language, else the user's locale, narrowed by the offered mask.
TEST_F(LocalizerTest, StartLanguageChoice) {
    // A stored value of -99 means "Sprache" is deleted, and an expected value of -1 means no table
    // may be loaded.
    struct Case {
        const char* name;
        int stored; // -99: none stored
        QLocale locale;
        quint32 mask;
        std::vector<int> tables;
        int expected; // -1: no table loaded
    };
    // Clears bit 11, the index the Serbian cases expect for Croatian.
    const quint32 withoutCroatian = TLocalizer::kAllLanguages & ~(1u << 11);
    // A Serbian locale picks 11 only when it is offered and has a table, and never falls over to
    // 12. Mask 0x20F offers 0, 1, 2, 3 and 9. A stored 5 that is not offered, or a stored 40, ends
    // at 9, the only offered index with a table in those cases. A Japanese locale loads nothing
    // and keeps the built-in texts.
    const Case cases[] = {
        {"Serbian locale picks Croatian", -99, QLocale(QLocale::Serbian), TLocalizer::kAllLanguages, {11, 12}, 11},
        {"Serbian locale, Croatian not offered", -99, QLocale(QLocale::Serbian), withoutCroatian, {11, 12}, -1},
        {"Serbian locale, no Croatian table", -99, QLocale(QLocale::Serbian), TLocalizer::kAllLanguages, {12}, -1},
        {"stored Portuguese not offered", 5, QLocale(QLocale::German), 0x20F, {5, 9}, 9},
        {"stored index beyond the table", 40, QLocale(QLocale::German), 0x20F, {9}, 9},
        {"stored English", 1, QLocale(QLocale::German), TLocalizer::kAllLanguages, {0, 1}, 1},
        {"C locale is English", -99, QLocale::c(), TLocalizer::kAllLanguages, {0, 1}, 1},
        {"Dutch locale", -99, QLocale(QLocale::Dutch), 0x20F, {0, 1, 9}, 9},
        {"unknown locale keeps built-in texts", -99, QLocale(QLocale::Japanese), TLocalizer::kAllLanguages, {0, 1}, -1},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and its own TLocalizer. Every table's "Which" holds its
        // own index, so the loaded file can be identified.
        QTemporaryDir tables;
        for (int index : c.tables)
            WriteFile(QDir(tables.path()).filePath(QString::number(100 + index) + QStringLiteral(".ini")),
                      WideTable(QStringLiteral("[Default]\nWhich=%1\n").arg(index)));
        TLocalizer l;
        l.SetTableFolder(tables.path());
        l.SetUserLocale(c.locale);
        l.SetLanguageMask(c.mask);
        if (c.stored == -99)
            Settings().DeleteValue(QString(), QStringLiteral("Sprache"));
        else
            Settings().WriteInteger(QString(), QStringLiteral("Sprache"), c.stored);
        // Called only after the folder, locale, mask and stored value are all in place, since the
        // choice reads all four.
        l.ChooseStartLanguage();
        if (c.expected < 0) {
            EXPECT_FALSE(l.HasTable()) << c.name;
        } else {
            EXPECT_TRUE(l.HasTable()) << c.name;
            EXPECT_EQ(l.Language(), c.expected) << c.name;
            EXPECT_EQ(l.GetText(QStringLiteral("Default"), QStringLiteral("Which")), QString::number(c.expected))
                << c.name;
        }
    }
}

TEST_F(LocalizerTest, NarrowingTheMaskPastTheCurrentLanguageChoosesAgain) {
    Table(1, QStringLiteral("[Default]\nWhich=1\n"));
    Table(9, QStringLiteral("[Default]\nWhich=9\n"));
    loc.SetLanguage(1);
    Settings().WriteInteger(QString(), QStringLiteral("Sprache"), 1);
    // 0x20F still has bit 1 set, so the current language stays.
    loc.SetLanguageMask(0x20F);
    EXPECT_EQ(loc.Language(), 1); // still offered
    // 0x201 offers only 0 and 9. Language 1 is dropped even though 1 is also the stored value, and
    // with no table 0 in the folder the new choice is 9.
    loc.SetLanguageMask(0x201);
    EXPECT_EQ(loc.Language(), 9);
    EXPECT_EQ(loc.GetText(QStringLiteral("Default"), QStringLiteral("Which")), QStringLiteral("9"));
}

TEST(LocalizerFormat, FormatsTextsAndReturnsMisfitsUnformatted) {
    // Uses the global default texts, so the keys carry a "Test" prefix. The CR LF in the text must
    // survive formatting.
    SetDefaultText(QStringLiteral("TestFormatFits"), QStringLiteral("Datei %s, Seite %d\r\nEnde"));
    SetDefaultText(QStringLiteral("TestFormatMisfit"), QStringLiteral("%s %s %d"));
    EXPECT_EQ(LocFormat(QStringLiteral("TestFormatFits"), {QStringLiteral("a.lab"), 3}),
              QStringLiteral("Datei a.lab, Seite 3\r\nEnde"));
    // One argument for three specifiers, or numbers where "%s" expects text, does not fit. In both
    // cases the text comes back unformatted rather than raising an error.
    EXPECT_EQ(LocFormat(QStringLiteral("TestFormatMisfit"), {QStringLiteral("one")}), QStringLiteral("%s %s %d"));
    EXPECT_EQ(LocFormat(QStringLiteral("TestFormatMisfit"), {1, 2, 3}), QStringLiteral("%s %s %d"));
    EXPECT_EQ(LocText(QStringLiteral("TestFormatMisfit")), QStringLiteral("%s %s %d"));
    SetSectionDefaultText(QStringLiteral("TTestSection"), QStringLiteral("Key"), QStringLiteral("Wert"));
    EXPECT_EQ(LocSectionText(QStringLiteral("TTestSection"), QStringLiteral("Key")), QStringLiteral("Wert"));
}

TEST_F(LocalizerTest, ManualFileNameAndGlyphs) {
    // The manuals themselves are the editor tests' (Help > Manual); no language has one elsewhere.
    EXPECT_EQ(TLocalizer::ManualFileName(2), QString());
    // Neither language 2 nor 22 has a manual file.
    EXPECT_EQ(TLocalizer::ManualFileName(22), QString());

    const QImage german = loc.BoldGlyph();
    ASSERT_EQ(german.size(), QSize(16, 16));
    // Counts pixels with alpha above 128, so a blank image gives 0 and the glyph must draw more
    // than 10 of them.
    auto inked = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };
    EXPECT_GT(inked(german), 10);
    EXPECT_NE(german, loc.ItalicGlyph());
    EXPECT_NE(german, loc.UnderlineGlyph());
    Table(1, QStringLiteral("[Default]\nA=B\n"));
    loc.SetLanguage(1);
    // The bold glyph's letter comes from the language, so loading the English table changes it.
    EXPECT_NE(loc.BoldGlyph(), german); // B, not F
}

// A window as the base layer sees it: Qt objects with names and text properties.
struct TestWindow {
    // win is the window with its section. neu is a direct child. open hangs under an unnamed
    // QObject to show the search passes through unnamed parents. group has a "title", list has
    // three items, and plain has no text property at all. sub is marked as a window of its own
    // with section TSubWin, so its texts must come from there.
    explicit TestWindow(const char* section = "TTestWin") {
        win.setObjectName(QStringLiteral("TestWin"));
        win.setProperty("localizerSection", QString::fromLatin1(section));
        win.setProperty("windowTitle", QStringLiteral("Titel"));
        neu = new QAction(QStringLiteral("Neu"), &win);
        neu->setObjectName(QStringLiteral("cmdNeu"));
        neu->setToolTip(QStringLiteral("Neu"));
        auto* unnamed = new QObject(&win);
        open = new QAction(QStringLiteral("Öffnen"), unnamed);
        open->setObjectName(QStringLiteral("cmdOpen"));
        group = new QObject(&win);
        group->setObjectName(QStringLiteral("grp"));
        group->setProperty("title", QStringLiteral("Gruppe"));
        list = new QObject(&win);
        list->setObjectName(QStringLiteral("rgAusrichtung"));
        list->setProperty("items", QStringList{QStringLiteral("Hoch"), QStringLiteral("Quer"), QStringLiteral("X")});
        plain = new QObject(&win);
        plain->setObjectName(QStringLiteral("plain"));
        sub = new QObject(&win);
        sub->setObjectName(QStringLiteral("SubWin"));
        sub->setProperty("isWindow", true);
        sub->setProperty("localizerSection", QStringLiteral("TSubWin"));
        sub->setProperty("windowTitle", QStringLiteral("Unterfenster"));
    }
    QObject win;
    QAction* neu;
    QAction* open;
    QObject* group;
    QObject* list;
    QObject* plain;
    QObject* sub;
};

// Each Hint is split at "|" into tool tip and status tip, and a hint without "|" sets both.
// Items0–Items4 replace and extend the three-item list to five, and Items6 is not read because
// Items5 is missing. "plain.Caption" has no property to land on. "SubWin.Caption" under TTestWin
// must be ignored in favour of TSubWin.
const char* const kEnglish = "[TTestWin]\n"
                             "TestWin.Caption=Title\n"
                             "cmdNeu.Caption=New\n"
                             "cmdNeu.Hint=New|Creates a new file\n"
                             "cmdOpen.Caption=Open#13##10#file\n"
                             "cmdOpen.Hint=Open\n"
                             "grp.Caption=Group\n"
                             "rgAusrichtung.Items0=Portrait\n"
                             "rgAusrichtung.Items1=Landscape\n"
                             "rgAusrichtung.Items2=Y\n"
                             "rgAusrichtung.Items3=Four\n"
                             "rgAusrichtung.Items4=Five\n"
                             "rgAusrichtung.Items6=after a gap\n"
                             "plain.Caption=nowhere to go\n"
                             "SubWin.Caption=from the wrong section\n"
                             "[TSubWin]\n"
                             "SubWin.Caption=Sub window\n";

TEST_F(LocalizerTest, TranslatesAWindowByComponentNames) {
    Table(1, QString::fromUtf8(kEnglish));
    loc.SetLanguage(1);
    TestWindow w;
    loc.TranslateForm(&w.win);

    EXPECT_EQ(w.win.property("windowTitle").toString(), QStringLiteral("Title"));
    EXPECT_EQ(w.neu->text(), QStringLiteral("New"));
    EXPECT_EQ(w.neu->toolTip(), QStringLiteral("New"));
    EXPECT_EQ(w.neu->statusTip(), QStringLiteral("Creates a new file"));
    EXPECT_EQ(w.open->text(), QStringLiteral("Open\r\nfile")); // reached through an unnamed parent
    EXPECT_EQ(w.open->toolTip(), QStringLiteral("Open"));
    EXPECT_EQ(w.open->statusTip(), QStringLiteral("Open"));
    EXPECT_EQ(w.group->property("title").toString(), QStringLiteral("Group"));
    EXPECT_EQ(w.list->property("items").toStringList(),
              (QStringList{QStringLiteral("Portrait"), QStringLiteral("Landscape"), QStringLiteral("Y"),
                           QStringLiteral("Four"), QStringLiteral("Five")}));
    // No property was created on plain to hold the unused caption.
    EXPECT_TRUE(w.plain->dynamicPropertyNames().isEmpty()); // no property invented
    EXPECT_EQ(w.sub->property("windowTitle").toString(), QStringLiteral("Sub window"));
}

TEST_F(LocalizerTest, WindowWithoutSectionKeepsItsTexts) {
    Table(1, QString::fromUtf8(kEnglish));
    loc.SetLanguage(1);
    TestWindow w("TNoSuchSection");
    loc.TranslateForm(&w.win);
    EXPECT_EQ(w.win.property("windowTitle").toString(), QStringLiteral("Titel"));
    EXPECT_EQ(w.neu->text(), QStringLiteral("Neu"));
    // With the section missing nothing changes, and the list keeps its three German items.
    EXPECT_EQ(w.list->property("items").toStringList().size(), 3);
}

TEST_F(LocalizerTest, RegisteredWindowsFollowLanguageChanges) {
    Table(1, QString::fromUtf8(kEnglish));
    // The German table lacks cmdNeu.Caption, so the later switch to German must leave the English
    // "New" in place.
    Table(0, QStringLiteral("[TTestWin]\nTestWin.Caption=Titel neu\n")); // lacks cmdNeu.Caption
    loc.SetLanguage(1);
    Hooks hooks;
    TestWindow w;
    auto gone = std::make_unique<TestWindow>();
    // Registering translates at once, which is when the hooks are first called.
    loc.RegisterWindow(&w.win, &hooks);
    loc.RegisterWindow(&gone->win);
    EXPECT_EQ(hooks.before, 1);
    EXPECT_EQ(hooks.after, 2); // once inside the translation, once after it
    EXPECT_EQ(w.neu->text(), QStringLiteral("New"));
    // The destroyed window must not be touched by the next SetLanguage.
    gone.reset(); // destroyed windows drop out of the list

    loc.SetLanguage(0);
    EXPECT_EQ(w.win.property("windowTitle").toString(), QStringLiteral("Titel neu"));
    EXPECT_EQ(w.neu->text(), QStringLiteral("New")); // the German table lacks the key
    EXPECT_EQ(hooks.after, 3);

    // After unregistering, a language change no longer reaches this window.
    loc.UnregisterWindow(&w.win);
    loc.SetLanguage(1);
    EXPECT_EQ(w.win.property("windowTitle").toString(), QStringLiteral("Titel neu"));
}

TEST_F(LocalizerTest, HarvestCollectsWindowTextsIntoTheFile) {
    loc.SetHarvestMode(true);
    // In harvest mode a language switch is refused with a message, so the harvested texts are the
    // built-in German ones.
    loc.SetLanguage(1);
    EXPECT_EQ(prompt.messages,
              QStringList{QStringLiteral("Sprachumschaltung nicht möglich, da Resourcenschreibmodus aktiviert ist")});

    const QString file = QDir(folder.path()).filePath(QStringLiteral("kartello.txt"));
    // The existing file is merged: section Other is kept, and the old cmdNeu.Caption is
    // overwritten by the current window text.
    WriteFile(file, "[Other]\r\nKeep=me\r\n\r\n[TTestWin]\r\ncmdNeu.Caption=old\r\n");
    loc.SetHarvestFileName(file);
    // grp is excluded as a whole, and cmdNeu only for its Hint.
    loc.ExcludeFromHarvest(QStringLiteral("TTestWin"), QStringLiteral("grp"));
    loc.ExcludeFromHarvest(QStringLiteral("TTestWin"), QStringLiteral("cmdNeu"), QStringLiteral("Hint"));
    loc.SetDefault(QStringLiteral("Default"), QStringLiteral("TestHarvest"), QStringLiteral("a\nb"));

    TestWindow w;
    w.open->setText(QStringLiteral("Öffnen\r\nDatei"));
    w.open->setToolTip(QStringLiteral("Kurz"));
    w.open->setStatusTip(QStringLiteral("Lang"));
    w.plain->setProperty("text", QStringLiteral("   ")); // blank: not collected
    loc.RegisterWindow(&w.win);
    EXPECT_EQ(w.neu->text(), QStringLiteral("Neu")); // not translated
    ASSERT_TRUE(loc.WriteHarvestFile());

    const QByteArray bytes = ReadFile(file);
    // The file is written as narrow UTF-8 with CR LF lines and escaped line breaks, and
    // LoadFromWideStream still reads it back below.
    EXPECT_TRUE(bytes.contains("cmdOpen.Caption=Öffnen#13##10#Datei\r\n")); // narrow UTF-8, CR LF
    TMyMemIniFile out;
    out.LoadFromWideStream(bytes);
    auto read = [&](const char* section, const char* key) {
        return out.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<missing>"));
    };
    EXPECT_EQ(read("Other", "Keep"), QStringLiteral("me"));
    EXPECT_EQ(read("TTestWin", "TestWin.Caption"), QStringLiteral("Titel"));
    EXPECT_EQ(read("TTestWin", "cmdNeu.Caption"), QStringLiteral("Neu"));
    EXPECT_EQ(read("TTestWin", "cmdNeu.Hint"), QStringLiteral("<missing>"));
    EXPECT_EQ(read("TTestWin", "cmdNeu.Text"), QStringLiteral("<missing>")); // same property as Caption
    // The tool tip and status tip are joined with "|", the same form translation splits.
    EXPECT_EQ(read("TTestWin", "cmdOpen.Hint"), QStringLiteral("Kurz|Lang"));
    EXPECT_EQ(read("TTestWin", "grp.Caption"), QStringLiteral("<missing>"));
    EXPECT_EQ(read("TTestWin", "rgAusrichtung.Items2"), QStringLiteral("X"));
    EXPECT_EQ(read("TTestWin", "plain.Caption"), QStringLiteral("<missing>"));
    // The sub window's caption goes to its own section only.
    EXPECT_EQ(read("TTestWin", "SubWin.Caption"), QStringLiteral("<missing>"));
    EXPECT_EQ(read("TSubWin", "SubWin.Caption"), QStringLiteral("Unterfenster"));
    // Registered defaults and built-in platform texts are written too, with line breaks escaped.
    EXPECT_EQ(read("Default", "TestHarvest"), QStringLiteral("a#10#b"));
    EXPECT_EQ(read("Default", "IDS_mbYes"), QStringLiteral("&Ja"));
}

TEST_F(LocalizerTest, HarvestReportsAFileItCannotRead) {
    loc.SetHarvestMode(true);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("folder.txt"));
    // The harvest path is a directory, so writing must fail and leave the directory in place.
    ASSERT_TRUE(QDir().mkdir(path)); // exists, but is no file
    loc.SetHarvestFileName(path);
    TestWindow w;
    loc.TranslateForm(&w.win);
    EXPECT_FALSE(loc.WriteHarvestFile());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(DebugTrace, LinesCarryMillisecondsAndText) {
    TDebug debug;
    // Each trace line must be at least four digits, a space, then the text.
    const QRegularExpression line(QStringLiteral("^\\d{4,} (.*)$"), QRegularExpression::DotMatchesEverythingOption);
    auto text = [&](const QString& traced) {
        const QRegularExpressionMatch m = line.match(traced);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<bad line: %1>").arg(traced);
    };
    // Trace does not format its text, so "%1" stays as written.
    EXPECT_EQ(text(debug.Trace(QStringLiteral("hallo %1"))), QStringLiteral("hallo %1"));
    EXPECT_EQ(text(debug.TraceFmt(QStringLiteral("%s=%d"), {QStringLiteral("x"), 5})), QStringLiteral("x=5"));
    // A misfit in TraceFmt returns the format text unchanged, as LocFormat does.
    EXPECT_EQ(text(debug.TraceFmt(QStringLiteral("%s %s"), {QStringLiteral("x")})), QStringLiteral("%s %s"));
    EXPECT_TRUE(text(debug.TraceBegin()).startsWith(QStringLiteral("**** BEGINN ****\t")));
    EXPECT_TRUE(text(debug.TraceEnd()).endsWith(QStringLiteral(" **** ")));
}

} // namespace
