#include "document/LabelThumbnail.h"

#include "common/TestSupport.h"
#include "document/TEtikett.h"
#include "document/TEtikettFiler.h"
#include "platform/ColorRef.h"
#include "platform/TValueStream.h"
#include "render/TFillData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Readable colours in failed expectations.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
QT_END_NAMESPACE

namespace {

const QColor kRed(255, 0, 0), kGreen(0, 160, 0), kBlue(0, 0, 255), kBlack(0, 0, 0), kOrange(200, 100, 0);

struct Pen {
    double width = 0.1;
    int32_t style = 0;
    QColor color = kBlack;
};

// One figure record written value by value, as label files hold them.
struct Figure {
    uint8_t classByte;
    double cx = 0, cy = 0, w = 0, h = 0, angle = 0;
    bool falling = false;
    Pen pen;
    std::optional<QColor> fill; // none: no fill

    explicit Figure(uint8_t cls, double x = 0, double y = 0, double width = 0, double height = 0, double a = 0)
        : classByte(cls), cx(x), cy(y), w(width), h(height), angle(a) {}
    Figure& WithPen(const Pen& p) {
        pen = p;
        return *this;
    }
    Figure& WithFill(const QColor& c) {
        fill = c;
        return *this;
    }
    Figure& Falling() {
        falling = true;
        return *this;
    }

    QByteArray Bytes() const {
        TValueStream s;
        s.WriteBlockByte(classByte);
        for (double v : {cx, cy, w, h, 0.0, 0.0, angle})
            s.WriteDouble(v);
        if (classByte == 2) return s.Data();
        s.WriteBoolean(falling);
        s.WriteDouble(pen.width);
        s.WriteInteger(pen.style);
        s.WriteLongint(int32_t(ColorRefOf(pen.color)));
        if (classByte == 4) return s.Data();
        s.WriteLongint(-100);
        TFillData data;
        data.SetKind(fill ? TFillData::KindSolid : TFillData::KindNone);
        if (fill) data.SetColor(ColorRefOf(*fill));
        data.SaveToStream(s);
        for (int i = 0; i < 4; ++i)
            s.WriteDouble(1.0);
        return s.Data();
    }
};

QByteArray Rect(double cx, double cy, double w, double h, const QColor& fill, double angle = 0) {
    return Figure(5, cx, cy, w, h, angle).WithFill(fill).Bytes();
}

// A group record: the rectangle fields of its box, the two flags, the member count and members.
QByteArray Group(double cx, double cy, const QList<QByteArray>& members, int32_t count = -1) {
    TValueStream s;
    // The group's own box has a fill that would show if it were drawn.
    QByteArray box = Figure(9, cx, cy, 10, 10).WithFill(kOrange).Bytes();
    s.WriteRaw(box.constData(), box.size());
    s.WriteBoolean(true);
    s.WriteBoolean(false);
    s.WriteInteger(count >= 0 ? count : int32_t(members.size()));
    for (const QByteArray& m : members)
        s.WriteRaw(m.constData(), m.size());
    return s.Data();
}

// A file of one design on a plain label of the given size.
QByteArray PlainFile(float width, float height, const QByteArray& records, bool landscape = false) {
    TEtikett sheet;
    sheet.SetLabelWidth(width);
    sheet.SetLabelHeight(height);
    sheet.SetLandscape(landscape ? 1 : 0);
    TValueStream s;
    const QByteArray header = LabelFileHeader();
    s.WriteRaw(header.constData(), header.size());
    s.WriteBlockByte(3);
    sheet.WriteToFiler(s);
    s.WriteLongint(1);
    s.WriteBlockByte(1);
    s.WriteString(QStringLiteral("Vorderseite"));
    s.WriteRaw(records.constData(), records.size());
    s.WriteBlockByte(0);
    return s.Data();
}

// The CD-label sheet of the fixture (turned VM-7101, whose rings clip) with one design.
QByteArray CdFile(const QByteArray& records) {
    const QByteArray fixture = ReadFile(FixturePath("cd-sheet.lab"));
    TValueStream s(fixture);
    double version = 0;
    std::optional<QByteArray> connection;
    EXPECT_TRUE(TEtikettFiler::ReadFileHeader(s, version) && TEtikettFiler::ReadUpToSheet(s, connection));
    TEtikett sheet;
    sheet.ReadFromFiler(s);
    TValueStream tail;
    tail.WriteLongint(1);
    tail.WriteBlockByte(1);
    tail.WriteString(QStringLiteral("CD"));
    tail.WriteRaw(records.constData(), records.size());
    tail.WriteBlockByte(0);
    return fixture.left(s.Position()) + tail.Data();
}

// Draws into a room of the given size; the test fails when the reader reports no thumbnail.
QImage Thumb(const QByteArray& file, QSize room) {
    QImage image(room, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    EXPECT_TRUE(RenderLabelThumbnail(image, file));
    return image;
}

// Probes a thumbnail at millimetre positions.
struct Probe {
    QImage image;
    double perMM;
    QColor At(double x, double y) const {
        return image.pixelColor(int(std::lround(x * perMM)), int(std::lround(y * perMM)));
    }
};

// A 100 x 100 mm label at 4 pixels per millimetre (the far edges are the last pixels).
Probe Plain(const QByteArray& records) {
    return {Thumb(PlainFile(100, 100, records), QSize(401, 401)), 4};
}

// The fixture's sheet (210 x 297 mm) at 2 pixels per millimetre.
Probe Cd(const QByteArray& records) {
    return {Thumb(CdFile(records), QSize(421, 595)), 2};
}

} // namespace

TEST(LabelThumbnail, RectanglesAreFilledTurnedAndOutlinedWithThePen) {
    Pen thick{2.0, 0, kBlue};                                                // 8 pixels wide
    const Probe p = Plain(Rect(25, 25, 20, 10, kRed) +                       //
                          Rect(75, 25, 40, 6, kGreen, 90) +                  // stands upright
                          Figure(5, 25, 75, 30, 30).WithPen(thick).Bytes() + //
                          Figure(5, 75, 75, 30, 30).WithPen({2.0, 5, kBlue}).WithFill(kRed).Bytes());
    EXPECT_EQ(p.At(25, 25), kRed);
    EXPECT_NE(p.At(25, 32), kRed);

    EXPECT_EQ(p.At(75, 40), kGreen);
    EXPECT_NE(p.At(90, 25), kGreen);

    // No fill: the label shows through; the pen is 2 mm wide about the edge at x = 10.
    EXPECT_NE(p.At(25, 75), kBlue);
    EXPECT_EQ(p.At(10.75, 75), kBlue);
    EXPECT_EQ(p.At(9.25, 75), kBlue);
    EXPECT_NE(p.At(11.5, 75), kBlue);

    // Pen style 5 draws no outline.
    EXPECT_EQ(p.At(60.5, 75), kRed);
    EXPECT_NE(p.At(59.75, 75), kBlue);
}

TEST(LabelThumbnail, EllipsesFillTheInscribedPolygon) {
    const Probe p = Plain(Figure(6, 50, 50, 60, 30).WithPen({0.5, 0, kBlack}).WithFill(kBlue).Bytes() +
                          Figure(6, 20, 80, 30, 10, 90).WithFill(kGreen).Bytes());
    EXPECT_EQ(p.At(50, 50), kBlue);
    EXPECT_EQ(p.At(75, 50), kBlue);
    EXPECT_NE(p.At(24, 38), kBlue); // the box's corner lies outside the ellipse
    EXPECT_NE(p.At(50, 66), kBlue);
    EXPECT_EQ(p.At(50, 35), kBlack); // the pen at the top

    // Turned a quarter: 10 wide, 30 high.
    EXPECT_EQ(p.At(20, 92), kGreen);
    EXPECT_NE(p.At(32, 80), kGreen);
}

TEST(LabelThumbnail, LinesRunBetweenTheCornersFallingChooses) {
    const Pen pen{1.0, 0, kRed};
    const Probe p = Plain(Figure(4, 30, 30, 40, 40).WithPen(pen).Falling().Bytes() + //
                          Figure(4, 70, 70, 40, 40).WithPen(pen).Bytes());
    EXPECT_EQ(p.At(20, 20), kRed); // top-left to bottom-right
    EXPECT_NE(p.At(40, 20), kRed);
    EXPECT_EQ(p.At(80, 60), kRed); // top-right to bottom-left
    EXPECT_NE(p.At(60, 60), kRed);
}

TEST(LabelThumbnail, GroupsDrawTheirMembersAndKeepTheStreamInStep) {
    const QByteArray inner = Group(80, 80, {Rect(80, 80, 10, 10, kBlue)});
    const Probe p = Plain(Group(40, 40, {Rect(20, 20, 10, 10, kRed), Figure(2, 50, 50).Bytes(), inner}) +
                          Rect(20, 80, 10, 10, kGreen));
    EXPECT_EQ(p.At(20, 20), kRed);
    EXPECT_EQ(p.At(80, 80), kBlue);
    EXPECT_EQ(p.At(20, 80), kGreen);  // the record after the group
    EXPECT_NE(p.At(40, 40), kOrange); // a group's own box is not drawn
}

TEST(LabelThumbnail, FiguresAreCutAtTheRingTheirCentreLiesIn) {
    // On the turned sheet ring 1 is the circle about (148, 230) of radius 56.5, clipped 2 mm wider,
    // around a hole of radius 18.5 cleared 2 mm narrower.
    const Probe p = Cd(Rect(148, 230, 150, 150, kRed) +
                       // A group decides for its members: this member's centre lies outside every area,
                       // and it reaches into the ring from above.
                       Group(148, 230, {Rect(148, 165, 20, 30, kBlue)}) +
                       // Centred in no area, drawn whole (and not under the clip of the figure before).
                       Rect(2, 148, 30, 10, kGreen));
    EXPECT_NE(p.At(148, 230), kRed); // the hole stays white
    EXPECT_NE(p.At(148 + 15, 230), kRed);
    EXPECT_EQ(p.At(148 + 20, 230), kRed);
    EXPECT_EQ(p.At(148 + 55, 230), kRed);
    EXPECT_NE(p.At(148 + 60, 230), kRed); // inside the box, outside the ring
    EXPECT_NE(p.At(148 - 60, 230), kRed);
    EXPECT_NE(p.At(148, 168), kRed);

    EXPECT_NE(p.At(148, 160), kBlue);
    EXPECT_EQ(p.At(148, 176), kBlue);
    EXPECT_EQ(p.At(148, 185), kRed);

    EXPECT_EQ(p.At(1, 148), kGreen);
    EXPECT_EQ(p.At(15, 148), kGreen);
}

TEST(LabelThumbnail, TheBitmapTakesTheShapeOfTheShownLabel) {
    struct Case {
        float width, height;
        bool landscape;
        QSize room, expected;
    } cases[] = {
        {100, 50, false, {201, 201}, {201, 101}},  {50, 100, false, {201, 201}, {101, 201}},
        {100, 50, true, {201, 201}, {101, 201}}, // a landscape sheet shows the label turned
        {100, 100, false, {301, 121}, {121, 121}}, {1000, 1, false, {64, 64}, {64, 1}},
    };
    for (const Case& c : cases) {
        const QImage image = Thumb(PlainFile(c.width, c.height, {}, c.landscape), c.room);
        EXPECT_EQ(image.size(), c.expected) << c.width << " x " << c.height;
    }
    // The label fills it: its outline runs along all four edges.
    const QImage image = Thumb(PlainFile(100, 50, Rect(50, 25, 100, 50, kRed)), QSize(201, 201));
    for (QPoint edge : {QPoint(0, 50), QPoint(200, 50), QPoint(100, 0), QPoint(100, 100)})
        EXPECT_LT(image.pixelColor(edge).lightness(), 100) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixelColor(100, 50), kRed);
}

TEST(LabelThumbnail, DamageAfterTheSheetKeepsWhatWasDrawn) {
    const QByteArray first = Rect(25, 25, 20, 20, kRed);
    const QByteArray second = Rect(75, 75, 20, 20, kBlue);
    // The end byte of the design is dropped with the cut.
    const QByteArray truncated = PlainFile(100, 100, first + second).chopped(20);
    const struct Case {
        const char* what;
        QByteArray file;
        bool secondDrawn;
    } cases[] = {
        {"intact", PlainFile(100, 100, first + second), true},
        {"truncated in the second record", truncated, false},
        {"invalid class byte", PlainFile(100, 100, first + "\x0d" + second), false},
        {"byte beyond the class table", PlainFile(100, 100, first + "\x1a" + second), false},
        {"group with more members than bytes", PlainFile(100, 100, first + Group(50, 50, {}, 1000000) + second), false},
        {"group cut in its last member",
         PlainFile(100, 100, Group(50, 50, {first, second, Rect(50, 50, 5, 5, kGreen)}).chopped(40)), true},
    };
    for (const Case& c : cases) {
        QImage image(401, 401, QImage::Format_ARGB32_Premultiplied);
        ASSERT_TRUE(RenderLabelThumbnail(image, c.file)) << c.what;
        EXPECT_EQ(image.pixelColor(100, 100), kRed) << c.what;
        EXPECT_EQ(image.pixelColor(300, 300) == kBlue, c.secondDrawn) << c.what;
        EXPECT_NE(image.pixelColor(200, 200), kGreen) << c.what;
        EXPECT_LT(image.pixelColor(0, 200).lightness(), 100) << c.what; // the outline is drawn last
    }
}

TEST(LabelThumbnail, RecordsAndNestingAreBounded) {
    const QByteArray empty = Figure(2).Bytes();
    const QByteArray red = Rect(50, 50, 20, 20, kRed);
    const auto drawn = [&](const QByteArray& records) {
        QImage image(101, 101, QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(RenderLabelThumbnail(image, PlainFile(100, 100, records)));
        return image.pixelColor(50, 50) == kRed;
    };
    EXPECT_TRUE(drawn(empty.repeated(31999) + red));
    EXPECT_FALSE(drawn(empty.repeated(32000) + red));
    // Members count as records.
    EXPECT_FALSE(drawn(Group(0, 0, QList<QByteArray>(31999, empty)) + red));

    const auto nested = [&](int levels) {
        QByteArray records = red;
        for (int i = 0; i < levels; ++i)
            records = Group(50, 50, {records});
        return records;
    };
    EXPECT_TRUE(drawn(nested(63)));
    EXPECT_FALSE(drawn(nested(64)));
}

TEST(LabelThumbnail, SkipsTheStringTriplesAfterTheDesignName) {
    TValueStream extra;
    extra.WriteBlockByte(13);
    extra.WriteInteger(2);
    for (int i = 0; i < 6; ++i)
        extra.WriteString(QStringLiteral("s%1").arg(i));
    const Probe p = Plain(extra.Data() + Rect(50, 50, 20, 20, kRed));
    EXPECT_EQ(p.At(50, 50), kRed);
}

TEST(LabelThumbnail, OldFilesReadShortIntegersAndOldRectangles) {
    // Old integers take 2 bytes; the old rectangle record has a fill colour and a "no fill" flag.
    const auto oldRect = [](double cx, const QColor& fill, int16_t noFill) {
        TValueStream s;
        s.WriteBlockByte(5);
        for (double v : {cx, 50.0, 20.0, 20.0, 0.0, 0.0, 0.0})
            s.WriteDouble(v);
        s.WriteBoolean(false);
        s.WriteDouble(0.1);
        s.WriteRaw("\x02\x05\x00", 3); // pen style 5
        s.WriteLongint(0);
        s.WriteLongint(int32_t(ColorRefOf(fill)));
        s.WriteRaw("\x02", 1);
        s.WriteRaw(reinterpret_cast<const char*>(&noFill), 2);
        return s.Data();
    };
    TValueStream design;
    design.WriteLongint(1);
    design.WriteBlockByte(1);
    design.WriteRaw("\x06\x01X", 3); // a 1-byte string length
    const QByteArray records = oldRect(25, kRed, 0) + oldRect(75, kBlue, 1);
    design.WriteRaw(records.constData(), records.size());
    design.WriteBlockByte(0);

    const QByteArray fixture = ReadFile(FixturePath("old-format.lab"));
    TValueStream s(fixture);
    double version = 0;
    std::optional<QByteArray> connection;
    ASSERT_TRUE(TEtikettFiler::ReadFileHeader(s, version) && TEtikettFiler::ReadUpToSheet(s, connection));
    ASSERT_TRUE(s.OldFormat());
    TEtikett sheet;
    sheet.ReadFromFiler(s);
    const QSizeF label = sheet.ShownLabelSize();
    QImage image(QSize(int(label.width() * 4) + 1, int(label.height() * 4) + 1), QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(RenderLabelThumbnail(image, fixture.left(s.Position()) + design.Data()));
    ASSERT_GE(label.width(), 90);
    EXPECT_EQ(image.pixelColor(100, 200), kRed);
    EXPECT_NE(image.pixelColor(300, 200), kBlue);
}

TEST(LabelThumbnail, NoThumbnailWithoutASheet) {
    const QByteArray good = PlainFile(100, 100, Rect(50, 50, 20, 20, kRed));
    // Before the design's name: its String tag and length, the block byte and the design count.
    const qsizetype sheetEnd = good.indexOf("Vorderseite") - 11;
    QByteArray lower = good;
    lower.replace(0, 9, "zolb_0101");
    const struct Case {
        const char* what;
        QByteArray file;
        bool drawn;
    } cases[] = {
        {"current file", good, true},
        {"magic in lower case", lower, true},
        {"other magic", QByteArray("ZOLB_0102") + good.mid(9), false},
        {"empty", {}, false},
        {"header only", LabelFileHeader(), false},
        {"no sheet block byte", LabelFileHeader() + "\x01" + good.mid(20), false},
        {"cut in the sheet record", good.left(sheetEnd - 3), false},
        {"cut after the sheet record", good.left(sheetEnd), true},
    };
    for (const Case& c : cases) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_EQ(RenderLabelThumbnail(image, c.file), c.drawn) << c.what;
        if (!c.drawn) {
            EXPECT_EQ(image.size(), QSize(40, 40)) << c.what; // left as it was
            EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::green)) << c.what;
        }
    }

    QImage empty;
    EXPECT_FALSE(RenderLabelThumbnail(empty, good));
}

TEST(LabelThumbnail, ReadsFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.lab");
    WriteFile(path, PlainFile(100, 100, Rect(50, 50, 20, 20, kRed)));
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(RenderLabelFileThumbnail(image, path));
    EXPECT_EQ(image.pixelColor(50, 50), kRed);

    EXPECT_TRUE(RenderLabelFileThumbnail(image, FixturePath("cd-sheet.lab")));

    // A file the program wrote with every basic figure class and fill kind: the light readers stay
    // in step with it up to the nested group of its last record.
    QImage figures(421, 595, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(RenderLabelFileThumbnail(figures, FixturePath("figures.lab")));
    const Probe p{figures, 2};
    EXPECT_EQ(p.At(50, 35), QColor(90, 170, 255)); // the turned solid rectangle
    EXPECT_EQ(p.At(83.7, 99.8), kGreen);           // in the inner group, turned with the outer one
    EXPECT_FALSE(RenderLabelFileThumbnail(image, FixturePath("not-a-label.lab")));
    EXPECT_FALSE(RenderLabelFileThumbnail(image, dir.filePath("missing.lab")));
    EXPECT_FALSE(RenderLabelFileThumbnail(image, dir.path()));
}
