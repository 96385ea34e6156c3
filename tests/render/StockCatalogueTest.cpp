#include "render/stock/StockCatalogue.h"

#include "render/TWasserzeichen.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString Code(const StockKind* kind) {
    return kind ? QString::fromLatin1(kind->code) : QStringLiteral("-");
}

bool Inside(QPointF p, double width, double height) {
    return p.x() >= 0 && p.x() <= width && p.y() >= 0 && p.y() <= height;
}

} // namespace

TEST(StockCatalogue, CodesAreUniqueAndEveryKindIsFoundByItsCode) {
    QSet<QString> codes;
    for (const StockKind* kind : StockKinds()) {
        const QString code = Code(kind);
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        EXPECT_EQ(FindStockKind(code), kind);
        // An earlier code contained in this one would shadow it.
        EXPECT_EQ(ResolveStockKind(QStringLiteral("Etiketten ") + code + QStringLiteral(" weiss")),
                  kind->codeOnly ? nullptr : kind);
    }
    EXPECT_EQ(FindStockKind(kNoStockKind), nullptr);
}

TEST(StockCatalogue, NamesSelectKindsByTableOrderAndExactCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"Rund Kreis VM-7101", "Kreis"}, // the round label is tested first
        {"VM-7104 VM-7105", "VM-7105"},  // table order, not the order in the text
        {"VM-7103EX Mini", "VM-7103EX"}, // before the code it contains
        {"Folie xTShirtWZ12y", "TShirtWZ12"},
        {"vm-7101", "-"}, // case counts
        {"TShirtWZ1", "-"},
        {"TA_DINA7 Karten", "-"}, // cut marks only
        {"BORVIKRING", "-"},      // ring points only
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(Code(ResolveStockKind(QString::fromLatin1(text))), code) << text;
}

TEST(StockCatalogue, AreasRingPointsAndCutLinesLieOnTheSheet) {
    for (const StockKind* kind : StockKinds()) {
        SCOPED_TRACE(kind->code);
        const double width = kind->width / 10.0, height = kind->height / 10.0;
        for (const StockArea& a : kind->areas) {
            EXPECT_LT(a.left, a.right);
            EXPECT_LT(a.top, a.bottom);
            EXPECT_TRUE(Inside({a.left, a.top}, width, height) && Inside({a.right, a.bottom}, width, height))
                << a.name.text;
        }
        QSet<int> numbers;
        for (const StockRing& r : kind->rings) {
            EXPECT_GE(r.ring, 1);
            EXPECT_LE(r.ring, 3);
            EXPECT_FALSE(numbers.contains(r.ring));
            numbers.insert(r.ring);
            EXPECT_TRUE(Inside({r.x, r.y}, width, height)) << r.ring;
            // Where the kind has areas, a ring point is the centre of one of them.
            if (!kind->areas.empty()) {
                EXPECT_TRUE(std::any_of(kind->areas.begin(), kind->areas.end(), [&](const StockArea& a) {
                    return a.CenterX() == r.x && a.CenterY() == r.y;
                })) << r.ring;
            }
        }
        for (const QLineF& line : StockCutLines(*kind))
            EXPECT_TRUE(Inside(line.p1(), kStockPageWidthMM, kStockPageHeightMM) &&
                        Inside(line.p2(), kStockPageWidthMM, kStockPageHeightMM));
        for (const QRectF& rect : StockCutRects(*kind))
            EXPECT_TRUE(Inside(rect.topLeft(), kStockPageWidthMM, kStockPageHeightMM) &&
                        Inside(rect.bottomRight(), kStockPageWidthMM, kStockPageHeightMM));
    }
}

TEST(StockCatalogue, TableStepsReferToWhatTheKindHas) {
    for (const StockKind* kind : StockKinds()) {
        SCOPED_TRACE(kind->code);
        for (const std::span<const TShapeStep> steps : {kind->bodies, kind->guides})
            for (size_t i = 0; i < steps.size(); ++i) {
                const TShapeStep& s = steps[i];
                if (s.op == TShapeStep::AreaRings || s.op == TShapeStep::AreaRects) {
                    EXPECT_GE(s.a[0], 0);
                    EXPECT_GE(s.a[1], 1);
                    EXPECT_LE(size_t(s.a[0] + s.a[1]), kind->areas.size());
                }
                if (s.op == TShapeStep::Repeat) {
                    EXPECT_GE(s.a[0], 2);
                    EXPECT_LT(i + 1, steps.size()) << "nothing to repeat";
                }
                if (s.op == TShapeStep::TurnedAgain) {
                    EXPECT_LE(size_t(s.a[0]), i);
                }
                if (s.op == TShapeStep::CutLines) {
                    EXPECT_FALSE(StockCutLines(*kind).empty());
                }
            }
        // Whatever has no frame of its own is drawn on the page its areas and cut lines are given on.
        if (!kind->areas.empty() || !kind->cuts.empty()) {
            EXPECT_EQ(kind->width, kStockPageWidth);
            EXPECT_EQ(kind->height, kStockPageHeight);
        }
    }
}

// The turned CD sheet shows its rings turned through the page centre. The ring reference points
// still count from the top: ring 1 ("Ring oben") is then the turned bottom ring.
TEST(StockCatalogue, TurnedSheetCountsItsRingsFromTheTop) {
    const StockKind* cd = FindStockKind(QStringLiteral("VM-7101"));
    ASSERT_NE(cd, nullptr);
    const struct {
        int ring;
        bool turned;
        QPointF point;
    } cases[] = {
        {1, false, {62, 67}}, {2, false, {146, 148.5}}, {3, false, {62, 230}},
        {1, true, {148, 67}}, {2, true, {64, 148.5}},   {3, true, {148, 230}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StockRingPoint(*cd, c.ring, c.turned), c.point) << c.ring << c.turned;
    EXPECT_FALSE(StockRingPoint(*cd, 4, true).has_value());
    EXPECT_FALSE(StockRingPoint(*cd, 0, true).has_value());

    // Stock that is never shown turned keeps its points; a missing ring stays missing.
    const StockKind* twoRings = FindStockKind(QStringLiteral("VM-7105"));
    ASSERT_NE(twoRings, nullptr);
    EXPECT_EQ(StockRingPoint(*twoRings, 1, true), QPointF(105, 78.5));
    EXPECT_FALSE(StockRingPoint(*twoRings, 2, false).has_value());

    // Every kind that may be turned: the turned points run from the top down.
    for (const StockKind* kind : StockKinds()) {
        if (!(kind->flags & StockKind::MayShowTurned)) continue;
        double lastY = -1;
        for (int ring = 1; ring <= 3; ++ring)
            if (const auto p = StockRingPoint(*kind, ring, true)) {
                EXPECT_GT(p->y(), lastY) << kind->code << " ring " << ring;
                lastY = p->y();
            }
    }
}

TEST(StockCatalogue, RingStockIsTheOneTheSheetIsNamedAfter) {
    struct Case {
        QString kind, articleNumber, name;
        const char* code;
    };
    const Case cases[] = {
        {"VM-7101", "", "VM-7101", "VM-7101"},
        {"none", "borvikring", "borvikring Etiketten", "BORVIKRING"}, // any letter case
        {"none", "", "BorvikCdFullSize", "BORVIKCDFULLSIZE"},
        {"VM-7105", "VM-7104", "VM-7104 VM-7105", "VM-7104"}, // three rings before two
        {"VM-7101", "BORVIKRING", "BORVIKRING VM-7101", "VM-7101"},
        {"VM-7105", "BORVIKRING", "BORVIKRING VM-7105", "VM-7105"}, // then the table order
        {"Kreis", "", "Kreis", "-"},                                // no rings
        {"none", "", "Standard", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code(FindRingStock({c.kind, c.articleNumber, c.name})), c.code) << c.name.toStdString();
}

// What the guides draw is read from the same entry as the areas, ring points and cut marks.
TEST(StockCatalogue, GuidesDrawTheEntrysRingsAndCutLines) {
    for (const StockKind* kind : StockKinds()) {
        if (kind->codeOnly) continue;
        SCOPED_TRACE(kind->code);
        TWasserzeichen w;
        w.SetKind(QString::fromLatin1(kind->code));
        ASSERT_EQ(w.Stock(), kind);
        QList<QPoint> ringCentres;
        QList<QLineF> lines;
        for (const TShapeStep& s : w.Guides()) {
            if (s.op == TShapeStep::Ring) ringCentres << QPoint(s.a[0], s.a[1]);
            if (s.op == TShapeStep::Line) lines << QLineF(s.a[0] / 10.0, s.a[1] / 10.0, s.a[2] / 10.0, s.a[3] / 10.0);
            EXPECT_LE(s.op, TShapeStep::FoldBand) << "a table step was left unexpanded";
        }
        for (const StockRing& r : kind->rings)
            EXPECT_TRUE(ringCentres.contains(QPoint(int(r.x * 10), int(r.y * 10)))) << r.ring;
        const std::vector<QLineF> cuts = StockCutLines(*kind);
        if (!cuts.empty()) {
            EXPECT_EQ(lines, QList<QLineF>(cuts.begin(), cuts.end()));
        }
    }
}
