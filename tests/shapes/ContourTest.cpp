/*
 * Tests a list of contours made of strokes (move, line, quadratic and cubic curve), covering their
 * bounds, normalization into the unit square, deep copying and a little-endian binary stream
 * format. Sample builds one fixed two-contour list that serves both as input and as the expected
 * value. Saved writes a list through SaveToStream into raw bytes, which the load tests either read
 * back or damage first. Every failed load must throw EStreamError and leave the target list equal
 * to what it held before.
 */
#include "platform/TValueStream.h"
#include "shapes/TKonturList.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {
// A move, a line, a quadratic and a cubic curve; the control points reach furthest out.
TKonturList Sample() {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(10, 20);
    k.LineTo(30, 20);
    k.QuadTo(40, -5, 30, 40);
    // This cubic's control points give the extremes: (-10, 50) sets the least x and (25, 60) the
    // greatest y. The quadratic's control point (40, -5) sets the greatest x and the least y.
    k.CubicTo(25, 60, -10, 50, 10, 20);
    // The second contour lies inside the first one's box, so the list's bounds equal the first
    // contour's.
    TKontur& second = list.Add();
    second.MoveTo(12, 22);
    second.LineTo(14, 22);
    return list;
}

QByteArray Saved(const TKonturList& list) {
    TValueStream out;
    list.SaveToStream(out);
    return out.Data();
}
} // namespace

TEST(Contour, BoundsTakeControlPointsAndEmptyContoursGiveZero) {
    const TKonturList list = Sample();
    EXPECT_EQ(list.Items(0).Bounds(), QRectF(QPointF(-10, -5), QPointF(40, 60)));
    EXPECT_EQ(list.Bounds(), QRectF(QPointF(-10, -5), QPointF(40, 60)));
    EXPECT_EQ(TKontur().Bounds(), QRectF());
    EXPECT_EQ(TKonturList().Bounds(), QRectF());
}

TEST(Contour, NormalizeMapsEveryPointIntoTheUnitSquare) {
    TKonturList list = Sample();
    // Each point is shifted by the list's least corner (-10, -5) and divided by its extent, which
    // is 50 wide and 65 high.
    list.Normalize();
    EXPECT_EQ(list.Bounds(), QRectF(QPointF(0, 0), QPointF(1, 1)));
    const TStroke& cubic = list.Items(0).Items(3);
    EXPECT_FLOAT_EQ(cubic.P1x, 35.0f / 50); // (25 - -10) / 50
    EXPECT_FLOAT_EQ(cubic.P2y, 55.0f / 65); // (50 - -5) / 65
    EXPECT_FLOAT_EQ(cubic.P3x, 20.0f / 50);
}

TEST(Contour, NormalizeKeepsScaleOneForAFlatDirection) {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(5, 2);
    k.LineTo(5, 10);
    // Every x is 5, so the width is zero and x is divided by 1. That gives 5 - 5 = 0, while y
    // becomes (10 - 2) / 8 = 1.
    list.Normalize();
    EXPECT_FLOAT_EQ(k.Items(0).P1x, 0);
    EXPECT_FLOAT_EQ(k.Items(1).P1x, 0);
    EXPECT_FLOAT_EQ(k.Items(1).P1y, 1);
}

TEST(Contour, AssignCopiesDeeply) {
    TKonturList copy;
    {
        const TKonturList list = Sample();
        // The source is destroyed at the closing brace, so the copy must hold its own strokes.
        // Editing it afterwards must not affect a fresh Sample.
        copy.Assign(list);
    }
    EXPECT_EQ(copy, Sample());
    copy.Items(0).Items(0).P1x = 99;
    EXPECT_NE(copy, Sample());
}

TEST(ContourStream, LayoutIsCountsKindsAndSixFloats) {
    TKonturList list;
    list.Add().QuadTo(1.5f, -2, 3, 4);
    const QByteArray b = Saved(list);
    // The layout is a contour count, then each contour's stroke count, then per stroke an int32
    // kind and six floats (24 bytes). One quadratic stroke therefore takes 36 bytes.
    ASSERT_EQ(b.size(), 4 + 4 + 4 + 24);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 4), 1);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData() + 8), 2);
    EXPECT_EQ(qFromLittleEndian<float>(b.constData() + 12), 1.5f);
    EXPECT_EQ(qFromLittleEndian<float>(b.constData() + 16), -2.0f);
    EXPECT_EQ(qFromLittleEndian<float>(b.constData() + 28), 0.0f); // p3 of a quadratic curve
}

TEST(ContourStream, RoundTripReplacesTheListAndKeepsOnlyTheKindsLowByte) {
    QByteArray b = Saved(Sample());
    TKonturList read;
    read.Add().MoveTo(7, 7); // dropped by loading
    TValueStream in(b);
    read.LoadFromStream(in);
    // Reaching the end shows that loading read exactly the bytes that saving wrote.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read, Sample());

    // 0x0301 has low byte 1. Because only the low byte is kept, the first stroke loads as a line.
    qToLittleEndian<int32_t>(0x0301, b.data() + 8); // first stroke's kind: low byte 1
    TValueStream again(b);
    read.LoadFromStream(again);
    EXPECT_EQ(read.Items(0).Items(0).Kind, TStroke::Line);
}

TEST(ContourStream, DamagedDataFailsAndLeavesTheListAlone) {
    const QByteArray good = Saved(Sample());
    auto withInt = [&](int at, int32_t v) {
        QByteArray b = good;
        qToLittleEndian<int32_t>(v, b.data() + at);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Offset 0 is the contour count and offset 4 the first contour's stroke count. 4 + 4 + 4 · 28
    // skips the first contour's four 28-byte strokes and lands on the second contour's stroke
    // count, which is set to 3 although only 2 strokes follow.
    std::vector<Case> cases = {
        {"empty", QByteArray()},
        {"negative contour count", withInt(0, -1)},
        {"contour count beyond the data", withInt(0, 0x7fffffff)},
        {"negative stroke count", withInt(4, -5)},
        {"stroke count beyond the data", withInt(4, 0x10000000)},
        {"last contour one stroke short", withInt(4 + 4 + 4 * 28, 3)},
    };
    // Cuts at every third length below the full size, so each truncated stream ends at a different
    // point inside the data.
    for (int cut = 1; cut < good.size(); cut += 3)
        cases.push_back({"truncated", good.left(cut)});
    for (const Case& c : cases) {
        TKonturList list = Sample();
        TValueStream in(c.bytes);
        EXPECT_THROW(list.LoadFromStream(in), EStreamError) << c.what << " " << c.bytes.size();
        EXPECT_EQ(list, Sample()) << c.what;
    }
}
