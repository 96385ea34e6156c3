/*
 * Writes a design holding every basic figure class and fill kind onto the cd-sheet.lab sheet. It
 * checks that the bytes equal the committed figures.lab, then reloads them and spot-checks
 * classes, group nesting and the bitmap fill by position. Saving the reloaded document must give
 * the same bytes again.
 */
#include "FigureFixtures.h"
#include "common/TestSupport.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"

#include <gtest/gtest.h>

namespace {

// The CD sheet of the fixture with one design holding every basic figure kind.
void BuildEveryKindDocument(TLabelDocument& doc) {
    TEtikettFiler(doc).LoadFromFile(FixturePath(QStringLiteral("cd-sheet.lab")));
    // The fixture supplies only the sheet. Its own designs are dropped, so the file holds exactly
    // the one design built here.
    doc.ClearDesigns();
    fixtures::AddEveryFigureKind(doc.AddDesign(QStringLiteral("Alle Figuren")), &doc);
}

TEST(BasicFiguresFile, EveryClassAndFillKindResavesByteForByte) {
    TLabelDocument doc;
    BuildEveryKindDocument(doc);
    const QByteArray written = TEtikettFiler(doc).SaveToBytes();

    // The committed fixture is exactly what the program writes; KARTELLO_UPDATE_FIXTURES=1
    // rewrites it after a deliberate change of the format.
    const QString fixture = FixturePath(QStringLiteral("figures.lab"));
    if (qEnvironmentVariableIsSet("KARTELLO_UPDATE_FIXTURES")) WriteFile(fixture, written);
    EXPECT_EQ(ReadFile(fixture).toHex(), written.toHex());

    TLabelDocument back;
    TEtikettFiler(back).LoadFromBytes(written);
    ASSERT_EQ(back.DesignCount(), 1);
    const TEinzelEtikett& design = back.Design(0);
    // Thirteen figures: two lines (0, 1), plain, solid and tiled-bitmap rectangles (2 to 4), the
    // stretched-bitmap ellipse (5), five gradient rectangles (6 to 10), the gradient ellipse (11)
    // and the outer group (12).
    ASSERT_EQ(design.FigureCount(), 13);
    EXPECT_STREQ(design.Figure(0).ClassName(), "TLinie");
    EXPECT_STREQ(design.Figure(2).ClassName(), "TRechteck");
    EXPECT_STREQ(design.Figure(5).ClassName(), "TEllipse");
    auto* group = design.Figure(12).AsGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Members().Count(), 2);
    // Member 0 of the outer group is the inner group, built with free rotation off. The flag must
    // survive the reload.
    EXPECT_FALSE(group->Members().Items(0)->AsGroup()->FreeRotation());
    const auto& bitmap = dynamic_cast<const TRechteck&>(design.Figure(4));
    EXPECT_EQ(bitmap.Fill().FillKind(), TFillData::KindBitmap);
    EXPECT_EQ(bitmap.Fill().BitmapMode(), TFillData::BitmapTile);
    EXPECT_EQ(TEtikettFiler(back).SaveToBytes().toHex(), written.toHex());
}

} // namespace
