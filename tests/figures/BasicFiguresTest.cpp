/*
 * Tests the line, rectangle, ellipse and group figures on geometry, turning, hit tests, drawing
 * and stream records. Records are either written by a figure through FigureRecord or built by hand
 * through TFigureStream, then read back with ReadBack, so the byte layout itself is held fixed.
 * The layout is a class byte, seven tagged doubles, the line fields and then data of the class.
 * Drawing goes into a 400 x 400 view where 1 mm is 10 device units, and Pixel reads the colour at
 * a millimetre position.
 */
#include "TestFigures.h"
#include "common/FigureRecord.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "figures/TEllipse.h"
#include "figures/TFigureGroup.h"
#include "figures/TFigureStream.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"
#include "render/TBmpScaleCanvas.h"

#include <gtest/gtest.h>

namespace {

// A 400 x 400 device view, so at 10 units per millimetre it shows 40 x 40 mm.
struct View : FigureView<TestHost> {
    View() : FigureView(400, 400) {}
};

TEST(TLinie, DraggingSetsTheBoxAndTheDirection) {
    struct Case {
        double x1, y1, x2, y2;
        bool falling;
    };
    View v;
    // Each case drags between opposite corners of the same 20 x 10 box at (20, 15); the line falls
    // when both deltas share a sign, as for (10,10) to (30,20) and (30,20) to (10,10), and rises
    // for (30,10) to (10,20).
    for (Case c : {Case{10, 10, 30, 20, true}, {30, 10, 10, 20, false}, {30, 20, 10, 10, true}}) {
        TLinie line(&v.host);
        line.SetFromDeviceRect(v.canvas.XToDev(c.x1), v.canvas.YToDev(c.y1), v.canvas.XToDev(c.x2),
                               v.canvas.YToDev(c.y2));
        EXPECT_DOUBLE_EQ(line.CenterX(), 20);
        EXPECT_DOUBLE_EQ(line.CenterY(), 15);
        EXPECT_DOUBLE_EQ(line.Width(), 20);
        EXPECT_DOUBLE_EQ(line.Height(), 10);
        EXPECT_EQ(line.Falling(), c.falling) << c.x1 << "," << c.y1;
    }
}

TEST(TLinie, TurningTurnsTheEndPointsAndLeavesNoAngle) {
    auto line = MakeFigure<TLinie>(nullptr, 20, 15, 20, 10);
    line->SetFalling(true);
    // A quarter turn is taken into the end points: the falling line, 20 wide and 10 high, becomes
    // a rising one 10 wide and 20 high, and the angle stays 0.
    line->SetAngle(90);
    EXPECT_EQ(line->Angle(), 0);
    EXPECT_NEAR(line->CenterX(), 20, 1e-9);
    EXPECT_NEAR(line->CenterY(), 15, 1e-9);
    EXPECT_NEAR(line->Width(), 10, 1e-9);
    EXPECT_NEAR(line->Height(), 20, 1e-9);
    EXPECT_FALSE(line->Falling());
    // A stored angle turns the line by the direction that the record itself gives.
    TFigureStream s;
    // Class byte 4, read back as a line, then seven doubles with 90 as the last.
    s.WriteBlockByte(4);
    for (double v : {20.0, 15.0, 20.0, 10.0, 0.0, 0.0, 90.0})
        s.WriteDouble(v);
    // Line fields with the first one true, taken by the reader as the direction.
    TLinieRecord{true, {}}.Write(s);
    auto read = ReadBack(s.Data());
    auto& readLine = dynamic_cast<TLinie&>(*read);
    EXPECT_EQ(readLine.Angle(), 0);
    EXPECT_NEAR(readLine.Width(), 10, 1e-9);
    EXPECT_FALSE(readLine.Falling());
}

TEST(TLinie, LineSettersSwitchTheLineOnAndOff) {
    TRechteck r(nullptr);
    // A width of 0 switches the pen off, and a later colour switches it back on as solid.
    EXPECT_TRUE(r.SetLineWidth(0));
    EXPECT_EQ(r.PenStyle(), TLinePen::StyleNone);
    EXPECT_EQ(r.PenWidth(), 0);
    EXPECT_TRUE(r.SetLineColor(0x0000FF));
    EXPECT_EQ(r.PenStyle(), TLinePen::StyleSolid);
    EXPECT_EQ(r.PenColor(), 0x0000FFu);
    // The colour uint32_t(-1) switches the pen off but leaves the last colour stored.
    EXPECT_TRUE(r.SetLineColor(uint32_t(-1)));
    EXPECT_EQ(r.PenStyle(), TLinePen::StyleNone);
    EXPECT_EQ(r.PenColor(), 0x0000FFu);
    // A width above 0 switches the pen back on.
    EXPECT_TRUE(r.SetLineWidth(0.5f));
    EXPECT_EQ(r.PenStyle(), TLinePen::StyleSolid);
    EXPECT_EQ(r.PenWidth(), 0.5);
}

TEST(TLinie, HitNearTheSegmentOnly) {
    View v;
    auto line = MakeFigure<TLinie>(&v.host, 20, 20, 20, 20);
    line->SetFalling(true); // (10, 10) to (30, 30) mm = (100, 100) to (300, 300)
    // The segment runs along the diagonal, so (200, 204) lies 4/√2, about 2.8 units, from it and
    // hits, while (200, 208) lies about 5.7 units away and misses.
    EXPECT_TRUE(line->HitTest({200, 204}));
    EXPECT_FALSE(line->HitTest({200, 208}));
    EXPECT_FALSE(line->HitTest({310, 310})); // beyond the end point
    line->SetLineWidth(2);                   // 20 units wide: half of it counts
    // About 6.4 units from the segment, which is within the 10 units that half of the 20-unit
    // width allows.
    EXPECT_TRUE(line->HitTest({200, 209}));
}

TEST(TRechteck, RecordsCarryTheLayoutMarkerAndReadBackExactly) {
    auto r = MakeFigure<TRechteck>(nullptr, 12.5, 7.25, 30, 10);
    r->SetAngle(33.3);
    r->SetLineColor(0x123456);
    r->SetFillColor(0x00FF00);
    r->SetRandOben(2.5);
    const QByteArray bytes = FigureRecord(*r);
    // Class byte, seven tagged doubles, the line fields (2 + 9 + 5 + 5 bytes), then the marker.
    const qsizetype marker = 1 + 7 * 9 + 2 + 9 + 5 + 5;
    EXPECT_EQ(bytes.mid(marker, 5).toHex(), "039cffffff");
    auto back = ReadBack(bytes);
    EXPECT_EQ(back->ClassName(), std::string("TRechteck"));
    // Writing the read figure again gives the same bytes, so no field is lost or changed on the
    // way.
    EXPECT_EQ(FigureRecord(*back).toHex(), bytes.toHex());
}

TEST(TRechteck, OldRecordsGiveASolidFillOrNone) {
    struct Case {
        int32_t noFill;
        uint8_t kind;
    };
    for (Case c : {Case{0, TFillData::KindSolid}, {1, TFillData::KindNone}}) {
        TFigureStream s;
        // Class byte 5, read back as a rectangle, in the older layout, which has no marker.
        s.WriteBlockByte(5);
        for (double v : {10.0, 10.0, 8.0, 4.0, 0.0, 0.0, 0.0})
            s.WriteDouble(v);
        TLinieRecord{}.Write(s);
        // After the line fields come a colour of 255 and the flag that chooses between no fill (1)
        // and a solid fill (0).
        s.WriteLongint(255);
        s.WriteInteger(c.noFill);
        auto back = ReadBack(s.Data());
        const auto& r = dynamic_cast<const TRechteck&>(*back);
        EXPECT_EQ(r.Fill().FillKind(), c.kind);
        if (c.kind == TFillData::KindSolid) {
            EXPECT_EQ(r.Fill().Color(), 255u);
        }
        // Margins absent from the old record read as 1.0.
        EXPECT_EQ(r.RandLinks(), 1.0);
        EXPECT_EQ(r.RandUnten(), 1.0);
        // Written again in the current layout.
        const QByteArray again = FigureRecord(r);
        // The old record is written back in the current layout, with the marker at the same offset
        // 85.
        EXPECT_EQ(again.mid(1 + 7 * 9 + 2 + 9 + 5 + 5, 5), QByteArray::fromHex("039cffffff"));
        EXPECT_EQ(FigureRecord(*ReadBack(again)).toHex(), again.toHex());
    }
}

TEST(TRechteck, TurningTurnsTheGradient) {
    TRechteck r(nullptr);
    TFillData gradient;
    gradient.SetKind(TFillData::KindGradient);
    gradient.SetWinkel(30);
    r.SetFill(gradient);
    // Only the change of the figure's angle is added to the gradient: 30 + 100 gives 130, and the
    // change from 100 to 20 then takes 80 off to give 50.
    r.SetAngle(100);
    EXPECT_FLOAT_EQ(r.Fill().Winkel(), 130);
    r.SetAngle(20);
    EXPECT_FLOAT_EQ(r.Fill().Winkel(), 50);
}

TEST(TRechteck, HitInsideOnlyWithAFill) {
    View v;
    // The box spans 100..300 by 150..250 device units.
    auto r = MakeFigure<TRechteck>(&v.host, 20, 20, 20, 10);
    // Without a fill only the outline counts, so the centre misses while the left edge and (200,
    // 153), 3 units inside the top edge, still hit.
    EXPECT_FALSE(r->HitTest({200, 200}));
    EXPECT_TRUE(r->HitTest({100, 200})); // on the left edge
    EXPECT_TRUE(r->HitTest({200, 153}));
    r->SetFillColor(0xFF);
    EXPECT_TRUE(r->HitTest({200, 200}));
    // 10 units below the bottom edge.
    EXPECT_FALSE(r->HitTest({200, 260}));
    r->SetAngle(90); // now 10 wide, 20 high
    // Turned, the box spans 150..250 by 100..300.
    EXPECT_TRUE(r->HitTest({200, 290}));
    EXPECT_FALSE(r->HitTest({120, 200}));
}

TEST(TRechteck, CornersAndBounds) {
    View v;
    auto r = MakeFigure<TRechteck>(&v.host, 20, 20, 20, 10);
    r->SetAngle(90);
    QPoint p[5];
    TRect bounds;
    r->GetCorners(v.canvas, p, bounds);
    // Turned, the box spans 150..250 by 100..300 device units.
    EXPECT_EQ(p[0], QPoint(250, 100)); // the top-left corner turned a quarter clockwise
    EXPECT_EQ(p[2], QPoint(150, 300));
    // The fifth point repeats the first, closing the outline.
    EXPECT_EQ(p[4], p[0]);
    // The right and bottom bounds lie one past the last corner coordinates, 250 and 300.
    EXPECT_EQ(bounds, TRect(150, 100, 251, 301));
    EXPECT_EQ(r->GetBounds(), bounds);
}

TEST(TRechteck, DrawsTheTurnedFilledBoxWithItsPen) {
    View v;
    auto r = MakeFigure<TRechteck>(&v.host, 20, 20, 20, 10);
    r->SetFillColor(0x0000FF); // colour references: red
    r->SetLineColor(0xFF0000); // blue
    r->SetLineWidth(0.5f);
    r->SetAngle(45);
    r->PaintClipped(v.canvas);
    // The centre shows the fill, and Pixel reports it in RGB order.
    EXPECT_EQ(v.Pixel(20, 20), 0xFF0000u);
    // (11, 24) lies inside the upright box, which spans 10..30 by 15..25 mm.
    EXPECT_EQ(v.Pixel(11, 24), 0xFFFFFFu); // inside the upright box, outside the turned one
    // The upright corner (10, 15) turned 45 degrees about the centre lands on the turned outline,
    // so its pixel shows the pen.
    const QPointF corner = RotatePointMM(10, 15, 20, 20, 45);
    EXPECT_EQ(v.Pixel(corner.x(), corner.y()), 0x0000FFu);
}

TEST(TEllipse, DrawsAndHitsTheInscribedEllipse) {
    View v;
    // The box spans 50..350 by 100..300 device units, and the ellipse touches it at the middle of
    // each side.
    auto e = MakeFigure<TEllipse>(&v.host, 20, 20, 30, 20);
    EXPECT_FALSE(e->HitTest({200, 200}));
    EXPECT_TRUE(e->HitTest({50, 200})); // left end of the outline
    e->SetFillColor(0x00FF00);
    EXPECT_TRUE(e->HitTest({200, 200}));
    // The box's corner lies outside the ellipse, so it misses even with the fill.
    EXPECT_FALSE(e->HitTest({60, 110})); // corner of the box
    e->PaintClipped(v.canvas);
    EXPECT_EQ(v.Pixel(20, 20), 0x00FF00u);
    EXPECT_EQ(v.Pixel(7, 12), 0xFFFFFFu);
    EXPECT_EQ(v.Pixel(20, 10.05), 0x0000FFu); // the pen at the top
    auto clone = e->Clone();
    EXPECT_EQ(FigureRecord(*clone).toHex(), FigureRecord(*e).toHex());
    // The record starts with class byte 6.
    EXPECT_EQ(FigureRecord(*e)[0], char(6));
}

// The group box spans 0..40 by 10..30 mm and holds a rectangle at (10, 20) and an ellipse at (30,
// 25).
std::unique_ptr<TFigureGroup> TwoBoxGroup(TFigureHost* host) {
    auto g = MakeFigure<TFigureGroup>(host, 20, 20, 40, 20);
    g->Members().Add(MakeFigure<TRechteck>(host, 10, 20, 10, 4));
    g->Members().Add(MakeFigure<TEllipse>(host, 30, 25, 6, 8));
    return g;
}

TEST(TFigureGroup, ScalingMovesAndSizesTheMembersAlongOneAxis) {
    auto g = TwoBoxGroup(nullptr);
    // Doubling the width about the centre 20 takes the offsets -10 and +10 to -20 and +20, so the
    // centres move to 0 and 40 and the widths double, while heights stay as they were.
    g->SetWidth(80);
    TFigure* a = g->Members().Items(0);
    TFigure* b = g->Members().Items(1);
    EXPECT_DOUBLE_EQ(a->CenterX(), 0);
    EXPECT_DOUBLE_EQ(a->Width(), 20);
    EXPECT_DOUBLE_EQ(a->Height(), 4);
    EXPECT_DOUBLE_EQ(b->CenterX(), 40);
    EXPECT_DOUBLE_EQ(b->CenterY(), 25);
    // Halving the height halves the ellipse's offset from 5 to 2.5, which gives 22.5, and halves
    // its height from 8 to 4.
    g->SetHeight(10);
    EXPECT_DOUBLE_EQ(b->CenterY(), 22.5);
    EXPECT_DOUBLE_EQ(b->Height(), 4);
    // Sizes of 0 or less never collapse or mirror the members.
    for (double bad : {0.0, -20.0, std::nan("")}) {
        g->SetWidth(bad);
        g->SetHeight(bad);
        EXPECT_DOUBLE_EQ(g->Width(), 80);
        EXPECT_DOUBLE_EQ(a->Width(), 20);
        EXPECT_DOUBLE_EQ(b->CenterX(), 40);
    }
    g->ResizeBy(10, 10);
    EXPECT_DOUBLE_EQ(g->Width(), 80);
}

TEST(TFigureGroup, TurningTurnsTheMembersAboutTheGroupCentre) {
    auto g = TwoBoxGroup(nullptr);
    g->Members().Items(1)->SetAngle(30);
    // The members turn clockwise about (20, 20): the offset (-10, 0) becomes (0, -10), giving (20,
    // 10), and (10, 5) becomes (-5, 10), giving (15, 30); each member's own angle grows by 90.
    g->SetAngle(90);
    TFigure* a = g->Members().Items(0);
    TFigure* b = g->Members().Items(1);
    EXPECT_NEAR(a->CenterX(), 20, 1e-6);
    EXPECT_NEAR(a->CenterY(), 10, 1e-6);
    EXPECT_NEAR(a->Angle(), 90, 1e-9);
    EXPECT_NEAR(b->CenterX(), 15, 1e-6);
    EXPECT_NEAR(b->CenterY(), 30, 1e-6);
    EXPECT_NEAR(b->Angle(), 120, 1e-9);
    g->MoveBy(5, -5);
    EXPECT_NEAR(a->CenterX(), 25, 1e-6);
    EXPECT_NEAR(b->CenterY(), 25, 1e-6);
}

TEST(TFigureGroup, SettersReachTheMembers) {
    auto g = TwoBoxGroup(nullptr);
    // This plain figure takes no line colour, yet the call reports true because the other members
    // take it.
    g->Members().Add(std::make_unique<TFigure>(nullptr)); // has no line: does not accept
    EXPECT_TRUE(g->SetLineColor(0x00FF00));
    EXPECT_TRUE(g->SetFillStyle(0));
    for (int i = 0; i < 2; ++i) {
        const auto& r = dynamic_cast<const TRechteck&>(*g->Members().Items(i));
        EXPECT_EQ(r.PenColor(), 0x00FF00u);
        EXPECT_EQ(r.Fill().FillKind(), TFillData::KindSolid);
    }
    // A group without members reports false.
    TFigureGroup empty(nullptr);
    EXPECT_FALSE(empty.SetLineColor(0));
    EXPECT_FALSE(empty.SetFontSize(12)); // fonts are not passed on
}

TEST(TFigureGroup, RecordNestsMembersAndCloneAndStateCopyDeeply) {
    auto g = TwoBoxGroup(nullptr);
    g->SetFreeRotation(false);
    auto inner = TwoBoxGroup(nullptr);
    // The inner group nests as a third member, whose record lies within the outer one.
    g->Members().Add(std::move(inner));
    const QByteArray bytes = FigureRecord(*g);
    auto back = ReadBack(bytes);
    auto& readGroup = dynamic_cast<TFigureGroup&>(*back);
    EXPECT_FALSE(readGroup.FreeRotation());
    ASSERT_EQ(readGroup.Members().Count(), 3);
    EXPECT_EQ(readGroup.Members().Items(2)->ClassName(), std::string("TFigureGroup"));
    EXPECT_EQ(FigureRecord(readGroup).toHex(), bytes.toHex());

    auto clone = g->Clone();
    EXPECT_EQ(FigureRecord(*clone).toHex(), bytes.toHex());
    // The clone's members are new objects, not pointers shared with the original.
    EXPECT_NE(clone->AsGroup()->Members().Items(0), g->Members().Items(0));

    TQDUndoStream state;
    g->SaveState(state);
    g->SetAngle(45);
    g->SetWidth(10);
    g->SetCenterX(-3);
    // Rewinding the stream before reading is needed, since the save left it at its end.
    state.Rewind();
    g->LoadState(state);
    EXPECT_EQ(FigureRecord(*g).toHex(), bytes.toHex());
}

TEST(TFigureGroup, AMemberCountBeyondTheRecordFailsTheRead) {
    auto g = TwoBoxGroup(nullptr);
    QByteArray bytes = FigureRecord(*g);
    // The count (Integer tag 2, then 4 bytes) sits before the first member's class byte.
    const qsizetype count = bytes.indexOf(QByteArray::fromHex("0202000000"));
    ASSERT_GT(count, 0);
    // The record now claims three members while only two follow, so reading runs past them and
    // throws.
    bytes[count + 1] = 3;
    TFigureStream s(bytes);
    std::unique_ptr<TFigure> f;
    EXPECT_THROW(s.ReadFigureRecord(f), EStreamError);
}

class RotatingGroup : public TFigureGroup {
public:
    using TFigureGroup::TFigureGroup;
    // The tracker reports a rotating drag, so the preview and the geometry are taken as a turn.
    std::unique_ptr<TFigureTracker> CreateTracker() override {
        auto tracker = std::make_unique<FakeTracker>();
        tracker->rotating = true;
        return tracker;
    }
};

TEST(TFigureGroup, PreviewsLeaveTheMembersAndDragsSnapWithoutFreeRotation) {
    View v;
    RotatingGroup g(&v.host);
    g.SetCenterX(20);
    g.SetCenterY(20);
    g.SetWidth(40);
    g.SetHeight(20);
    g.Members().Add(MakeFigure<TRechteck>(&v.host, 10, 20, 10, 4));
    g.SetFreeRotation(false);
    const QByteArray before = FigureRecord(g);
    g.BeginTrack();
    bool handled = false;
    // The proposed geometry is centre, size and angle; with free rotation off, the 100 degrees are
    // drawn as 90.
    g.TrackPreview(v.canvas, {20, 20, 40, 20, 100}, handled);
    EXPECT_TRUE(handled);
    // The member's outline a quarter turn about the group centre (x 18..22, y 5..15), not at 100 degrees.
    EXPECT_EQ(v.Pixel(18, 10), 0x0000FFu);
    EXPECT_EQ(v.Pixel(22, 10), 0x0000FFu);
    EXPECT_EQ(v.Pixel(5, 20), 0xFFFFFFu);
    // The preview changes nothing in the figure's record.
    EXPECT_EQ(FigureRecord(g).toHex(), before.toHex());

    // Moving the centre to 25 and turning: the member's offset (-10, 0) becomes (0, -10), which
    // puts it at (25, 10) with the angle snapped to 90.
    g.SetGeometry({25, 20, 40, 20, 100});
    const TFigure* member = g.Members().Items(0);
    EXPECT_EQ(g.Angle(), 90);
    EXPECT_NEAR(member->CenterX(), 25, 1e-6);
    EXPECT_NEAR(member->CenterY(), 10, 1e-6);
    EXPECT_NEAR(member->Angle(), 90, 1e-9);
}

TEST(TEllipse, APreviewDrawsTheProposedEllipseAndLeavesTheFigure) {
    View v;
    auto e = MakeFigure<TEllipse>(&v.host, 20, 20, 20, 10);
    const QByteArray before = FigureRecord(*e);
    bool handled = false;
    // The proposed box is 30 wide and 10 high, turned 90 degrees.
    e->TrackPreview(v.canvas, {20, 20, 30, 10, 90}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(FigureRecord(*e).toHex(), before.toHex());
    // Turned upright: 10 wide and 30 high, so it reaches y = 5 and not x = 10.
    EXPECT_EQ(v.Pixel(20, 5), 0x0000FFu);
    EXPECT_EQ(v.Pixel(10, 20), 0xFFFFFFu);
    // The view's hit test still sees the figure where it is.
    EXPECT_TRUE(e->HitTest(v.canvas.PointToDev(10, 20)));
}

TEST(TFigureGroup, DrawsItsMembersOnly) {
    View v;
    auto g = TwoBoxGroup(&v.host);
    // The group's fill reaches both members, so each centre reads red.
    g->SetFillColor(0x0000FF);
    g->PaintClipped(v.canvas);
    EXPECT_EQ(v.Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(v.Pixel(30, 25), 0xFF0000u);
    EXPECT_EQ(v.Pixel(20, 20), 0xFFFFFFu); // the group's own box is not drawn
    // (100, 200) is the rectangle member at 10 mm, and (200, 200) lies between the members.
    EXPECT_TRUE(g->HitTest({100, 200}));
    EXPECT_FALSE(g->HitTest({200, 200}));
}

TEST(TFigureGroup, TurnedPrintingPutsEveryMemberBackExactly) {
    View v;
    auto g = TwoBoxGroup(&v.host);
    g->SetAngle(30);
    const QByteArray before = FigureRecord(*g);
    // A region canvas in calculation mode, turned, stands for printing turned output.
    TRegionScaleCanvas printer(v.canvas.Canvas());
    printer.Init(TScaler::InitCalculation);
    printer.SetTurned(true);
    TFigure::PrintFigure(*g, printer, nullptr);
    // Printing with the canvas turned leaves every member's record byte for byte as it was.
    EXPECT_EQ(FigureRecord(*g).toHex(), before.toHex());
}

} // namespace
