/*
 * Covers TEtikett, the sheet record: its defaults, the background kind, flags and areas derived
 * from the name and description, how those flags restrict orientation and display, cell geometry
 * and landscape, the "@@@" suffix in the stored description, the settings text and its rejection
 * of damaged values, Assign and SameStock, and the named cut patterns. Some tests change the
 * default QLocale and reset it to C, so later tests see "." as the decimal separator.
 */
#include "document/TEtikett.h"
#include "DesignTestSupport.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "document/CutPatterns.h"
#include "platform/TValueStream.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(TEtikett, DefaultsAreOneA4Label) {
    TEtikett sheet;
    EXPECT_EQ(sheet.Name(), "Standard");
    EXPECT_EQ(sheet.Description(), "DIN A4 Seite");
    EXPECT_EQ(sheet.CellRect(0, 0), QRectF(0, 0, 210, 297));
    EXPECT_EQ(sheet.ShownPageSize(), QSizeF(210, 297));
    EXPECT_EQ(sheet.BackgroundKind(), "none");
    EXPECT_EQ(sheet.KindFlags(), 0);
    // Sizes are shown with two decimals in the default locale's separator.
    EXPECT_EQ(sheet.DescriptionText(), "Standard (210.00 x 297.00mm)");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sheet.DescriptionText(), "Standard (210,00 x 297,00mm)");
    // Reset so later tests format with ".".
    QLocale::setDefault(QLocale::c());
}

TEST(TEtikett, TheStockKindFollowsTheNames) {
    struct Case {
        const char* name;
        const char* description;
        const char* kind;
        int flags;
        int areas;
    };
    // "VM-730X" is found in the description even though the name is "Avery", and "VM-7103EX"
    // yields its own kind with no flags or areas rather than VM-7103's.
    const Case cases[] = {
        {"VM-7101 CD-Etiketten", "", "VM-7101", 3, 6},
        {"Avery", "VM-730X CD-Einleger", "VM-730X", 5, 2},
        {"VM-7104", "", "VM-7104", 1, 13},
        {"VM-7105", "", "VM-7105", 1, 6},
        {"VM-7301", "", "VM-7301", 1, 2},
        {"VM-7103 Mini-CD", "", "VM-7103", 1, 0},
        {"VM-7103EX", "", "VM-7103EX", 0, 0},
        {"Rund Kreis", "VM-7101", "Kreis", 0, 0}, // a round label whatever else the names hold
        {"Karte", "VM-7202 Klappkarte", "VM-7202", 0, 0},
        {"Standard", "DIN A4 Seite", "none", 0, 0},
    };
    for (const Case& c : cases) {
        TEtikett sheet;
        sheet.SetName(QString::fromLatin1(c.name));
        sheet.SetDescription(QString::fromLatin1(c.description));
        EXPECT_EQ(sheet.BackgroundKind(), c.kind) << c.name;
        EXPECT_EQ(sheet.KindFlags(), c.flags) << c.name;
        EXPECT_EQ(sheet.Areas().Count(), c.areas) << c.name;
    }
}

TEST(TEtikett, KindFlagsGuardOrientationAndDisplay) {
    TEtikett cd;
    cd.SetName(QStringLiteral("VM-7101"));
    cd.SetLandscape(1);
    // The CD kind, flags 3, refuses landscape and reverse display.
    EXPECT_EQ(cd.Landscape(), 0);
    cd.SetShowReverse(true);
    EXPECT_FALSE(cd.ShowReverse());

    TEtikett insert;
    insert.SetName(QStringLiteral("VM-730X"));
    insert.SetShowTurned(true);
    insert.SetShowReverse(true);
    // The insert kind, flags 5, refuses turned display but keeps reverse.
    EXPECT_FALSE(insert.ShowTurned());
    EXPECT_TRUE(insert.ShowReverse());
    EXPECT_EQ(insert.Areas().Items(0).Name(), LocText("IDS_CHILDZoom3"));

    // A plain sheet has flags 0, and its setters take effect unchanged.
    TEtikett plain;
    plain.SetLandscape(1);
    EXPECT_EQ(plain.Landscape(), 1);
}

TEST(TEtikett, TurningTheCdSheetMirrorsItsRings) {
    TEtikett sheet;
    sheet.SetName(QStringLiteral("VM-7101"));
    const TMMRgn& ring = sheet.Areas().Items(0);
    EXPECT_EQ(ring.Name(), "Ring 1");
    EXPECT_EQ(ring.Kind(), TMMRgn::KindEllipse);
    EXPECT_EQ(ring.Flags(), 3);
    sheet.SetShowTurned(true);
    const TMMRgn& turned = sheet.Areas().Items(0);
    EXPECT_EQ(QRectF(QPointF(turned.Left(), turned.Top()), QPointF(turned.Right(), turned.Bottom())),
              QRectF(QPointF(91.5, 173.5), QPointF(204.5, 286.5)));
}

// Area "Ring 1" and ring reference point 1 come from one catalogue entry yet part on the turned
// sheet: the area keeps its name as it moves to the bottom, the reference points count from the top.
TEST(TEtikett, TurnedCdSheetNamesAreasAsPrintedAndRingsFromTheTop) {
    TestDesignHost host;
    host.sheet.SetName(QStringLiteral("VM-7101"));
    host.sheet.SetShowTurned(true);
    const TMMRgn& area = host.sheet.Areas().Items(0);
    EXPECT_EQ(area.Name(), "Ring 1");
    // (91.5 + 204.5) / 2 = 148 and (173.5 + 286.5) / 2 = 230.
    EXPECT_EQ(QPointF((area.Left() + area.Right()) / 2, (area.Top() + area.Bottom()) / 2), QPointF(148, 230));
    TEinzelEtikett design(QStringLiteral("D"), &host);
    QPointF top;
    ASSERT_TRUE(design.RingReferencePoint(1, top));
    EXPECT_EQ(top, QPointF(148, 67));
    // The point where area "Ring 1" sits counts as ring 3 among the reference points.
    EXPECT_EQ(design.NearestRingMM(148, 230), 3);
}

TEST(TEtikett, CellsOfALandscapeSheetExchangeTheAxes) {
    TEtikett sheet;
    sheet.SetCountX(2);
    sheet.SetCountY(3);
    sheet.SetLabelWidth(80);
    sheet.SetLabelHeight(40);
    sheet.SetMarginLeft(10);
    sheet.SetMarginTop(20);
    sheet.SetGapX(5);
    sheet.SetGapY(4);
    // x = 10 + 1 × (80 + 5) = 95 and y = 20 + 2 × (40 + 4) = 108.
    EXPECT_EQ(sheet.CellRect(1, 2), QRectF(95, 108, 80, 40));
    sheet.SetLandscape(1);
    // The same values in landscape swap position and size, and the description reports 40 x 80.
    EXPECT_EQ(sheet.CellRect(1, 2), QRectF(108, 95, 40, 80));
    EXPECT_EQ(sheet.DescriptionText(), "Standard (40.00 x 80.00mm)");
}

TEST(TEtikett, TheDescriptionSuffixCarriesRadiusAndCutMarks) {
    TValueStream in;
    // Record layout: version marker, name, description, six Singles, three Integers, three
    // Booleans, and the page width and height as Singles.
    in.WriteString(QStringLiteral("<EtiVersion2>"));
    in.WriteString(QStringLiteral("Karte"));
    in.WriteString(QStringLiteral("A6 Karten@@@Eckradius=3,Schnittmarke=TA_DINA6"));
    for (float v : {105.f, 148.5f, 0.f, 0.f, 0.f, 0.f})
        in.WriteSingle(v);
    in.WriteInteger(2);
    in.WriteInteger(2);
    in.WriteInteger(0);
    in.WriteBoolean(false);
    in.WriteBoolean(false);
    in.WriteBoolean(false);
    in.WriteSingle(210);
    in.WriteSingle(297);

    TValueStream reader(in.Data());
    TEtikett sheet;
    sheet.ReadFromFiler(reader);
    EXPECT_TRUE(reader.AtEnd());
    // Description returns only the text before "@@@"; the pairs after it become CornerRadius and
    // CutMarks.
    EXPECT_EQ(sheet.Description(), "A6 Karten");
    EXPECT_EQ(sheet.CornerRadius(), 3.f);
    EXPECT_EQ(sheet.CutMarks(), "TA_DINA6");
    EXPECT_EQ(CutPatternByName(sheet.CutMarks()).lines.size(), 2u);

    TValueStream out;
    sheet.WriteToFiler(out);
    // Writing rebuilds the suffix, so the output matches the input exactly.
    EXPECT_EQ(out.Data(), in.Data());
}

// A current sheet record of 10 mm labels with the given stored description.
static QByteArray SheetRecord(const QString& description) {
    TValueStream in;
    in.WriteString(QStringLiteral("<EtiVersion2>"));
    in.WriteString(QStringLiteral("n"));
    in.WriteString(description);
    for (int i = 0; i < 6; ++i)
        in.WriteSingle(10);
    for (int i = 0; i < 3; ++i)
        in.WriteInteger(1);
    for (int i = 0; i < 3; ++i)
        in.WriteBoolean(false);
    in.WriteSingle(210);
    in.WriteSingle(297);
    return in.Data();
}

TEST(TEtikett, SuffixValuesThatDoNotConvertGiveDefaults) {
    const std::pair<const char*, float> cases[] = {
        {"x@@@Eckradius=abc", 0.f},         {"x@@@Eckradius=", 0.f}, {"x@@@", 0.f}, {"x@@@\"Eckradius=2,5\"", 2.5f},
        {"x@@@Schnittmarke=TA_DINA5", 0.f},
    };
    for (auto [description, radius] : cases) {
        TValueStream reader(SheetRecord(QString::fromLatin1(description)));
        TEtikett sheet;
        sheet.ReadFromFiler(reader);
        EXPECT_EQ(sheet.Description(), "x");
        EXPECT_EQ(sheet.CornerRadius(), radius) << description;
    }
}

TEST(TEtikett, UnknownSuffixPairsSurviveASave) {
    TEtikett sheet;
    TValueStream reader(SheetRecord(QStringLiteral("d@@@Eckradius=1.5,\"Falz=a b\"")));
    sheet.ReadFromFiler(reader);
    TValueStream out;
    sheet.WriteToFiler(out);
    TValueStream check(out.Data());
    // Skips the version marker and the name to reach the stored description.
    check.ReadString();
    check.ReadString();
    // The unknown quoted pair "Falz=a b" comes back in its original form and position.
    EXPECT_EQ(check.ReadString(), "d@@@Eckradius=1.5,\"Falz=a b\"");
}

TEST(TEtikett, SettingsValueRoundTripsInAnyLocale) {
    TEtikett sheet;
    sheet.SetName(QStringLiteral("VM-7101 CD, rund"));
    sheet.SetDescription(QStringLiteral("Ringe \"innen\""));
    sheet.SetLabelWidth(117.5f);
    sheet.SetGapY(2.25f);
    sheet.SetCountX(3);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    sheet.SaveToSettings(QStringLiteral("Standard"), QStringLiteral("Default"));
    QLocale::setDefault(QLocale::c());
    // Even under a German locale, 117.5 and 2.25 are written with dots.
    EXPECT_TRUE(Settings().ReadString("Standard", "Default", "").startsWith("210,297,117.5,297,0,0,0,2.25,3,1,0,0,"));

    TEtikett back;
    ASSERT_TRUE(back.LoadFromSettings(QStringLiteral("Standard"), QStringLiteral("Default")));
    // A name containing a comma and a description containing quotes survive the comma-separated
    // text.
    EXPECT_TRUE(back.SameStock(sheet));
    EXPECT_EQ(back.BackgroundKind(), "VM-7101");
}

TEST(TEtikett, DamagedSettingsValuesRestoreTheDefaults) {
    const char* values[] = {
        "210,297,210,297,0,0,0,0,1,1,0,0,Name",           // 13 items
        "210,297,210,297,0,0,0,0,1,1,0,0,Name,Desc,More", // 15 items
        "210,297,abc,297,0,0,0,0,1,1,0,0,Name,Desc",      // a bad number
        "210,297,210,297,0,0,0,0,1.5,1,0,0,Name,Desc",    // a bad integer
        "210,297,1e39,297,0,0,0,0,1,1,0,0,Name,Desc",     // beyond float's range
        "210,297,nan,297,0,0,0,0,1,1,0,0,Name,Desc",
        "",
    };
    for (const char* value : values) {
        TEtikett sheet;
        sheet.SetName(QStringLiteral("changed"));
        sheet.SetLabelWidth(1);
        EXPECT_FALSE(sheet.FromSettingsText(QString::fromLatin1(value))) << value;
        // A rejected text resets every field to the defaults, including the name and width set
        // just before.
        EXPECT_EQ(sheet.Name(), "Standard");
        EXPECT_EQ(sheet.LabelWidth(), 210.f);
    }
}

TEST(TEtikett, ArticleNumberIsTheFirstWord) {
    TEtikett sheet;
    sheet.SetName(QStringLiteral("VM-7101 CD-Etiketten"));
    EXPECT_EQ(sheet.ArticleNumber(), "VM-7101");
    sheet.SetName(QStringLiteral("Standard"));
    // Unlike "VM-7101 CD-Etiketten", "Standard" yields no article number.
    EXPECT_EQ(sheet.ArticleNumber(), "");
}

TEST(TEtikett, AssignCopiesTheStock) {
    TEtikett a;
    a.SetName(QStringLiteral("VM-730X"));
    a.SetShowReverse(true);
    a.SetCutMarks(QStringLiteral("TA_DINA5"));
    a.SetCornerRadius(2);
    TEtikett b;
    b.Assign(a);
    EXPECT_TRUE(b.SameStock(a));
    EXPECT_TRUE(b.ShowReverse());
    EXPECT_EQ(b.CutMarks(), "TA_DINA5");
    EXPECT_EQ(b.Areas().Count(), 2);
    b.SetLandscape(1);
    // SameStock ignores orientation but notices a gap of 0.5.
    EXPECT_TRUE(b.SameStock(a)); // orientation is not part of the stock
    b.SetGapX(0.5f);
    EXPECT_FALSE(b.SameStock(a));
}

TEST(CutPatterns, NamedPatternsAndUnknownNames) {
    EXPECT_EQ(CutPatternByName("TA_DINA9").lines.size(), 13u);
    const CutPattern grid = CutPatternByName("TA_95x42");
    ASSERT_EQ(grid.rects.size(), 4u);
    // The fourth rectangle of the 95x42 grid starts at (105, 175.25) and measures 85 by 95.
    EXPECT_EQ(grid.rects[3], QRectF(105, 175.25, 85, 95));
    // Unknown and empty names give an empty pattern rather than failing.
    EXPECT_TRUE(CutPatternByName("TA_unknown").IsEmpty());
    EXPECT_TRUE(CutPatternByName("").IsEmpty());
}
