/*
 * Loads the German (index 0, resource 100.ini) and English (index 1, 101.ini) tables once per
 * suite from the compiled-in resources and checks them against BuiltInDefaultTexts. The raw bytes
 * must be wide text with CR LF lines and a Default section. English must hold a non-blank text for
 * every built-in key, and German must equal each built-in text once its line breaks are encoded.
 * English must also carry the same format specifiers in the same order. A last test uses a fresh
 * TLocalizer to check that both languages are available and that switching to English changes both
 * a built-in text and a platform text.
 */
#include "base/DefaultTexts.h"
#include "base/TLocalizer.h"
#include "base/TMyMemIniFile.h"
#include "common/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The shipped German and English tables against the built-in texts of the code.

namespace {

// A resource that cannot be opened yields an empty array, so a missing table fails the size
// assertion instead of stopping the run.
QByteArray Resource(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The format specifiers of a text in order ("%s", "%0:s", "%.2f"), without "%%".
QStringList Specifiers(const QString& text) {
    // Static, so it is compiled once. It matches "%%" or an optional "n:" index, an optional
    // minus, a width of digits or "*", an optional precision and one conversion letter. For
    // example, "Seite %0:d von %.2f%%" yields "%0:d" and "%.2f".
    static const QRegularExpression specifier(
        QStringLiteral("%(?:%|(?:\\d+:)?-?(?:\\d+|\\*)?(?:\\.(?:\\d+|\\*))?[dusxfegnmp])"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = specifier.globalMatch(text); it.hasNext();) {
        const QString s = it.next().captured(0);
        // "%%" is a literal percent that takes no argument, so it is left out. Results are
        // lowercased because matching ignores case, which makes "%D" and "%d" compare equal.
        if (s != QLatin1String("%%")) found << s.toLower();
    }
    return found;
}

class LanguageTablesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. raw keeps the bytes for the encoding checks, and tables holds
    // the same bytes parsed.
    static void SetUpTestSuite() {
        for (int i : {0, 1}) {
            const QByteArray bytes = Resource(QStringLiteral(":/lang/%1.ini").arg(100 + i));
            raw[i] = bytes;
            tables[i].LoadFromWideStream(bytes);
        }
    }
    static QByteArray raw[2];
    static TMyMemIniFile tables[2];
};
QByteArray LanguageTablesTest::raw[2];
TMyMemIniFile LanguageTablesTest::tables[2];

TEST_F(LanguageTablesTest, TablesAreWideTextWithSections) {
    for (int i : {0, 1}) {
        ASSERT_GT(raw[i].size(), 2) << "table " << 100 + i << " is missing";
        EXPECT_TRUE(raw[i].startsWith(QByteArray("\xFF\xFE", 2))) << 100 + i;
        EXPECT_TRUE(raw[i].contains(QByteArray("\r\0\n\0", 4))) << 100 + i;
        EXPECT_TRUE(tables[i].SectionExists(QStringLiteral("Default"))) << 100 + i;
    }
}

TEST_F(LanguageTablesTest, EnglishTableHoldsEveryBuiltInKey) {
    for (const DefaultText& t : BuiltInDefaultTexts()) {
        // The sentinel is returned for a missing key. A table value equal to it also counts as
        // having no text, so this catches both cases.
        const QString text = tables[1].ReadString(QString::fromUtf8(t.section), QString::fromUtf8(t.key),
                                                  QStringLiteral("QD2001 kein String"));
        EXPECT_NE(text, QStringLiteral("QD2001 kein String")) << t.section << "." << t.key;
        EXPECT_FALSE(text.trimmed().isEmpty()) << t.section << "." << t.key;
    }
}

TEST_F(LanguageTablesTest, GermanTableCarriesTheBuiltInTexts) {
    for (const DefaultText& t : BuiltInDefaultTexts())
        EXPECT_EQ(tables[0].ReadString(QString::fromUtf8(t.section), QString::fromUtf8(t.key), QString()),
                  TLocalizer::EncodeEscapes(QString::fromUtf8(t.text)))
            << t.section << "." << t.key;
}

// LocFormat fills the English text with the arguments the code passes for the German one.
TEST_F(LanguageTablesTest, EnglishFormatSpecifiersMatchTheGermanTexts) {
    for (const DefaultText& t : BuiltInDefaultTexts()) {
        const QString english = tables[1].ReadString(QString::fromUtf8(t.section), QString::fromUtf8(t.key), QString());
        // The lists are compared in order, so English texts that swap the argument order of their
        // German counterparts fail.
        EXPECT_EQ(Specifiers(english), Specifiers(QString::fromUtf8(t.text))) << t.section << "." << t.key;
    }
}

// No table folder is set here, so languages 0 and 1 must come from the compiled-in resources.
TEST(LanguageResources, GermanAndEnglishAreCompiledIn) {
    TLocalizer loc;
    EXPECT_TRUE(loc.IsLanguageAvailable(0));
    EXPECT_TRUE(loc.IsLanguageAvailable(1));
    loc.SetLanguage(1);
    ASSERT_TRUE(loc.HasTable());
    EXPECT_EQ(loc.GetText(QStringLiteral("Localizer"), QStringLiteral("NoLanguageFile")),
              QStringLiteral("The language is not supported"));
    EXPECT_EQ(loc.PlatformText(QStringLiteral("IDS_mbYes")), QStringLiteral("&Yes"));
}

} // namespace
