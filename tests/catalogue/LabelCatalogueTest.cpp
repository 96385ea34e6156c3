/*
 * Checks sheet definitions, the label catalogue and the built-in stock. DefinitionErrors lists
 * every rule a definition breaks, in a fixed order, and SizeDescription formats the label size
 * with the locale's separator. The catalogue lists the built-in stock first and then the loadable
 * user definitions from the Vorlagen settings section; it hands out keys from 101 upward and
 * stores and removes only user entries. Stored builds a definition's settings text through
 * TEtikett, Shipped wraps lines as an ini text under [Vorlagen], and Keys lists the catalogue's
 * keys in order.
 */
#include "base/TMyMemIniFile.h"
#include "base/TQDRegIniFile.h"
#include "catalogue/TLabelCatalogue.h"
#include "catalogue/TSheetDefinition.h"
#include "common/TestSupport.h"
#include "document/TEtikett.h"
#include "render/TBmpScaleCanvas.h"

#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The section that holds both the built-in definitions and the user's own.
const QString kSection = QStringLiteral("Vorlagen");

// A stored definition in the settings' form.
QString Stored(const QString& name, float width = 70, float height = 37) {
    // A default sheet with only the name and label size set, so Stored gives well-formed settings
    // text.
    TEtikett sheet;
    sheet.SetName(name);
    sheet.SetLabelWidth(width);
    sheet.SetLabelHeight(height);
    return sheet.SettingsText();
}

QByteArray Shipped(const QStringList& lines) {
    // The ini shape LoadEntries reads the built-in stock from.
    return (QStringLiteral("[Vorlagen]\n") + lines.join(u'\n') + u'\n').toUtf8();
}

QStringList Keys(const TLabelCatalogue& catalogue) {
    QStringList keys;
    for (int i = 0; i < catalogue.Count(); ++i)
        keys << catalogue.Key(i);
    return keys;
}

} // namespace

TEST(SheetDefinition, ChecksReportEveryFailureInOrder) {
    // The expected errors are the message identifiers, so the checks do not depend on the message
    // texts.
    const QString tooFew = QStringLiteral("IDS_DLGDEFETIKETTMSG1"), noSize = QStringLiteral("IDS_DLGDEFETIKETTMSG2"),
                  tooWide = QStringLiteral("IDS_DLGDEFETIKETTMSG3"), tooTall = QStringLiteral("IDS_DLGDEFETIKETTMSG4"),
                  tooMany = QStringLiteral("IDS_DLGDEFETIKETTMSG5");
    struct Case {
        const char* what;
        TSheetDefinition d;
        QStringList errors;
    };
    // Argument order is label width and height, left and top margin, gaps across and down, counts
    // across and down.
    auto def = [](float w, float h, float rx, float ry, float ax, float ay, int nx, int ny) {
        return TSheetDefinition{w, h, rx, ry, ax, ay, nx, ny, QStringLiteral("x")};
    };
    // Limits as traced: 105 x 2 + 1 gap is 211 and fits, 212 fails; a 1.5 margin plus 210 gives
    // 211.5 and fails. 2 x 148.5 + 1 is 298 and fits, one more millimetre of margin fails. 32 x 32
    // = 1024 labels pass, 40 x 30 = 1200 do not. Errors come in the order too few, no size, too
    // wide, too tall, too many.
    const Case cases[] = {
        {"two columns fill the width", def(105, 30, 0, 0, 0, 0, 2, 1), {}},
        {"211 is the last width that fits", def(105, 30, 0, 0, 1, 0, 2, 1), {}},
        {"212 is too wide", def(105, 30, 0, 0, 2, 0, 2, 1), {tooWide}},
        {"the margin counts", def(105, 30, 1.5, 0, 0, 0, 2, 1), {tooWide}},
        {"298 is the last height that fits", def(50, 148.5, 0, 0, 0, 1, 1, 2), {}},
        {"299 is too tall", def(50, 148.5, 0, 1, 0, 1, 1, 2), {tooTall}},
        {"40 x 30 labels are too many", def(5, 9, 0, 0, 0, 0, 40, 30), {tooMany}},
        {"32 x 32 labels are not", def(5, 9, 0, 0, 0, 0, 32, 32), {}},
        {"no rows and no width", def(0, 30, 0, 0, 0, 0, 1, 0), {tooFew, noSize}},
        {"no height", def(10, 0, 0, 0, 0, 0, 1, 1), {noSize}},
        {"three at once", def(0, 300, 0, 0, 0, 0, 0, 1), {tooFew, noSize, tooTall}},
        {"too wide, too tall and too many", def(10, 10, 0, 0, 0, 0, 100, 100), {tooWide, tooTall, tooMany}},
        // 0.1 + 3 × 70.3 is 211 to the decimal, but more than 211 as the sheet holds it.
        {"single precision", def(70.3f, 30, 0.1f, 0, 0, 0, 3, 1), {tooWide}},
    };
    // DefinitionErrors returns an empty list for a definition that breaks no rule.
    for (const Case& c : cases)
        EXPECT_EQ(DefinitionErrors(c.d), c.errors) << c.what;
}

TEST(SheetDefinition, TheDescriptionIsTheSizeWithTheLocalesSeparator) {
    {
        ScopedLocale english(QLocale::English);
        // One decimal is always shown, so 70 becomes 70.0.
        EXPECT_EQ(SizeDescription(63.5f, 38.1f), QStringLiteral("63.5 x 38.1 mm"));
        EXPECT_EQ(SizeDescription(70, 37), QStringLiteral("70.0 x 37.0 mm"));
    }
    ScopedLocale german(QLocale::German);
    TEtikett sheet;
    const TSheetDefinition d{63.5f, 38.1f, 7.2f, 15.1f, 2.5f, 0, 3, 7, QStringLiteral("Meine Etiketten")};
    // ApplyTo sets the name, the size description from the current locale and the page; the page
    // width comes out as 210.
    d.ApplyTo(sheet);
    EXPECT_EQ(sheet.Description(), QStringLiteral("63,5 x 38,1 mm"));
    EXPECT_EQ(sheet.Name(), QStringLiteral("Meine Etiketten"));
    EXPECT_EQ(sheet.PageWidth(), 210);
    // Of reads the same values back from the sheet.
    const TSheetDefinition back = TSheetDefinition::Of(sheet);
    EXPECT_EQ(back.labelWidth, 63.5f);
    EXPECT_EQ(back.gapX, 2.5f);
    EXPECT_EQ(back.countY, 7);
    EXPECT_EQ(back.name, d.name);
}

TEST(LabelCatalogue, LoadsTheShippedStockFirstAndSkipsWhatDoesNotLoad) {
    ScopedSettingsFolder folder;
    TQDRegIniFile& settings = Settings();
    // Stored definitions: 101 is valid; 102 has too few fields; 103 has text where a number
    // belongs and one field too many; 2 collides with a built-in key; Alt has no number.
    settings.WriteString(kSection, QStringLiteral("101"), Stored(QStringLiteral("Eigene")));
    settings.WriteString(kSection, QStringLiteral("102"), QStringLiteral("210,297,70,37,0,0,0,0,3,8,0,0,Kurz"));
    settings.WriteString(kSection, QStringLiteral("103"), QStringLiteral("210,297,70,x,0,0,0,0,3,8,0,0,A,B"));
    settings.WriteString(kSection, QStringLiteral("2"), Stored(QStringLiteral("Doppelt")));
    settings.WriteString(kSection, QStringLiteral("Alt"), Stored(QStringLiteral("Ohne Nummer")));

    TLabelCatalogue catalogue;
    catalogue.LoadEntries(
        Shipped({QStringLiteral("1=") + Stored(QStringLiteral("Erste")),
                 QStringLiteral("2=") + Stored(QStringLiteral("Zweite")), QStringLiteral("3=kaputt")}));
    // The built-in entries come first and the broken 3=kaputt is dropped. The stored 2 does not
    // replace the built-in one, 102 and 103 are skipped, and Alt, though no number, loads after
    // 101.
    EXPECT_EQ(Keys(catalogue),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("Alt")}));
    EXPECT_EQ(catalogue.Sheet(1).Name(), QStringLiteral("Zweite"));
    EXPECT_EQ(catalogue.Sheet(2).Name(), QStringLiteral("Eigene"));
    // What did not load stays where it is stored.
    EXPECT_TRUE(settings.ValueExists(kSection, QStringLiteral("103")));

    // Only whole numbers from 101 up count as user keys. 100, negatives, words, the empty key and
    // a number too large for an int do not.
    for (const auto& [key, own] : {std::pair{"101", true},
                                   {"100", false},
                                   {"1", false},
                                   {"Alt", false},
                                   {"-200", false},
                                   {"", false},
                                   {"99999999999", false}})
        EXPECT_EQ(TLabelCatalogue::IsUserKey(QString::fromLatin1(key)), own) << key;
}

TEST(LabelCatalogue, ANewDefinitionTakesTheNextFreeKey) {
    struct Case {
        const char* what;
        QStringList shipped;
        QStringList stored; // key=value, in this order
        QString next;
    };
    // A valid definition text reused for every stored key.
    const QString good = Stored(QStringLiteral("x"));
    // NextKey adds one to the last user key listed that is a number, then passes over keys already
    // present. A value that failed to load still holds its key, and built-in keys never count.
    const Case cases[] = {
        {"after 101 and 102", {}, {"101=" + good, "102=" + good}, QStringLiteral("103")},
        {"an empty list", {}, {}, QStringLiteral("101")},
        {"a single fixed entry", {"5=" + good}, {}, QStringLiteral("101")},
        {"the last listed key counts, not the largest", {}, {"150=" + good, "120=" + good}, QStringLiteral("121")},
        {"a key in use is passed over", {}, {"102=" + good, "101=" + good}, QStringLiteral("103")},
        {"a stored value that did not load is not overwritten",
         {},
         {"101=" + good, "102=damaged"},
         QStringLiteral("103")},
        {"a last key that is no number", {}, {"101=" + good, "Alt=" + good}, QStringLiteral("102")},
    };
    for (const Case& c : cases) {
        ScopedSettingsFolder folder;
        // Values are written in list order, which is the order the catalogue lists them.
        for (const QString& line : c.stored)
            Settings().WriteString(kSection, line.section(u'=', 0, 0), line.section(u'=', 1));
        TLabelCatalogue catalogue;
        catalogue.LoadEntries(Shipped(c.shipped));
        EXPECT_EQ(catalogue.NextKey(), c.next) << c.what;
    }
}

TEST(LabelCatalogue, AddStoreAndRemoveReachTheSettings) {
    ScopedSettingsFolder folder;
    TLabelCatalogue catalogue;
    catalogue.LoadEntries(Shipped({QStringLiteral("1=") + Stored(QStringLiteral("Fest"))}));

    auto sheet = std::make_unique<TEtikett>();
    TSheetDefinition{63.5f, 38.1f, 7.2f, 15.1f, 2.5f, 0, 3, 7, QStringLiteral("Neu")}.ApplyTo(*sheet);
    // The new sheet follows the one built-in entry at index 1 and takes key 101.
    const int index = catalogue.Add(std::move(sheet));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(catalogue.Key(index), QStringLiteral("101"));
    catalogue.Sheet(index).SetName(QStringLiteral("Geändert"));
    // Store writes the changed sheet under its key and reports success.
    EXPECT_TRUE(catalogue.Store(index));

    // A second catalogue reads the change back from the settings.
    TLabelCatalogue again;
    again.LoadEntries(Shipped({QStringLiteral("1=") + Stored(QStringLiteral("Fest"))}));
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Sheet(1).Name(), QStringLiteral("Geändert"));
    EXPECT_EQ(again.Sheet(1).CountY(), 7);
    // FindMatching finds the same stock in another catalogue by its values.
    EXPECT_EQ(again.FindMatching(catalogue.Sheet(1)), 1);

    // The built-in entry at index 0 cannot be stored or removed; both calls return false.
    EXPECT_FALSE(again.Store(0));
    EXPECT_FALSE(again.Remove(0));
    EXPECT_TRUE(again.Remove(1));
    EXPECT_EQ(again.Count(), 1);
    // Removing an entry also deletes its value from the settings.
    EXPECT_FALSE(Settings().ValueExists(kSection, QStringLiteral("101")));
}

TEST(ShippedStock, EveryEntryLoadsUnderAFixedKeyAsItWouldBeStored) {
    TMyMemIniFile ini;
    ini.LoadFromWideStream(TLabelCatalogue::ShippedStock());
    const QStringList keys = ini.ReadSection(kSection);
    // The built-in stock holds at least 40 definitions.
    ASSERT_GE(keys.size(), 40);
    QSet<QString> names;
    for (const QString& key : keys) {
        const QString text = ini.ReadString(kSection, key, QString());
        TEtikett sheet;
        ASSERT_TRUE(sheet.FromSettingsText(text)) << key.toStdString();
        // Each built-in text is already in the form SettingsText writes, so storing one leaves it
        // unchanged.
        EXPECT_EQ(sheet.SettingsText(), text) << key.toStdString();
        EXPECT_FALSE(TLabelCatalogue::IsUserKey(key));
        EXPECT_GE(key.toInt(), 1);
        // Collects the names; every one must be distinct, which is checked after the loop.
        names.insert(sheet.Name());
        // Every cell lies on the page.
        const QRectF last = sheet.CellRect(sheet.CountX() - 1, sheet.CountY() - 1);
        EXPECT_GE(sheet.MarginLeft(), 0) << key.toStdString();
        EXPECT_GE(sheet.MarginTop(), 0) << key.toStdString();
        EXPECT_LE(last.right(), sheet.PageWidth() + 0.01) << key.toStdString();
        EXPECT_LE(last.bottom(), sheet.PageHeight() + 0.01) << key.toStdString();
    }
    EXPECT_EQ(names.size(), keys.size());
}

TEST(ShippedStock, SpecialStockGetsItsKindShapeAndAreas) {
    ScopedSettingsFolder folder;
    TLabelCatalogue catalogue;
    // With no argument the built-in stock is loaded, which holds the names looked up below.
    catalogue.LoadEntries();
    auto find = [&](const QString& name) -> const TEtikett* {
        for (int i = 0; i < catalogue.Count(); ++i)
            if (catalogue.Sheet(i).Name() == name) return &catalogue.Sheet(i);
        return nullptr;
    };
    // kind, flags and areas are the values BackgroundKind, KindFlags and the count of Areas must
    // return.
    struct Case {
        const char* name;
        const char* kind;
        int flags;
        int areas;
    };
    const Case cases[] = {
        {"VM-7101 CD-Etiketten", "VM-7101", 3, 6},
        {"VM-7104 CD-Etiketten", "VM-7104", 1, 13},
        {"VM-7105 CD-Etiketten", "VM-7105", 1, 6},
        {"VM-7103 Mini-CD-Etiketten", "VM-7103", 1, 0},
        {"VM-730X CD-Einleger", "VM-730X", 5, 2},
        {"VM-7301 DVD-Einleger", "VM-7301", 1, 2},
        {"Runde Etiketten Ø 40 mm (24 pro Blatt)", "Kreis", 0, 0},
        {"Faltkarte A4, einmal gefaltet (Falz quer)", "1KNICKH", 0, 0},
        {"Faltblatt A4, zweimal gefaltet (Falz längs)", "2KNICKV", 0, 0},
        {"Adressetiketten 70 x 37 mm (24 pro Blatt)", "none", 0, 0},
    };
    for (const Case& c : cases) {
        const TEtikett* sheet = find(QString::fromUtf8(c.name));
        ASSERT_NE(sheet, nullptr) << c.name;
        EXPECT_EQ(sheet->BackgroundKind(), QLatin1String(c.kind)) << c.name;
        EXPECT_EQ(sheet->KindFlags(), c.flags) << c.name;
        EXPECT_EQ(sheet->Areas().Count(), c.areas) << c.name;
    }
    // The first entry is the sheet a new document starts with.
    EXPECT_TRUE(catalogue.Sheet(0).SameStock(TEtikett()));

    // The CD sheet draws its rings: the left edge of ring 1 (centre 62, 67, 113 across).
    const TEtikett* cd = find(QStringLiteral("VM-7101 CD-Etiketten"));
    // At one pixel per millimetre, a 212 x 299 canvas holds an A4 sheet with a millimetre to spare
    // in each direction.
    TBmpScaleCanvas canvas(212, 299);
    canvas.SetPixelsPerMMX(1);
    canvas.SetPixelsPerMMY(1);
    cd->DrawSheet(canvas);
    const QImage& image = canvas.Bitmap();
    // Accepts grey within one pixel to either side, which allows for rounding of the ring's
    // position.
    auto grey = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(x + dx, y) == QColor(128, 128, 128)) return true;
        return false;
    };
    // 6 and 118 lie 56 pixels either side of 62 on row 67, where the ring's edge is expected; 40
    // lies inside the ring, where no line should be drawn.
    EXPECT_TRUE(grey(6, 67));
    EXPECT_TRUE(grey(118, 67));
    EXPECT_FALSE(grey(40, 67));
}
