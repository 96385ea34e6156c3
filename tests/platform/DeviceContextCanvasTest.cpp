#include "platform/TPainterCanvas.h"
#include "platform/TWmfCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Both canvases answer the same calls the same way; each surface shows what was drawn on it.

namespace {

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The painter canvas on a bitmap: a pixel is covered once it is no longer white.
class PainterSurface {
public:
    TCanvas& Canvas() { return canvas_; }
    bool Covered(int x, int y) {
        canvas_.End();
        return image_.pixel(x, y) != qRgb(255, 255, 255);
    }

private:
    QImage image_ = WhiteImage(60, 60);
    TPainterCanvas canvas_{&image_};
};

// What the filled shape records of a metafile cover, clipped as recorded: enough of a player to
// read our own recordings back.
TRegion FilledArea(const QByteArray& recording) {
    // A copy whose storage the compiler cannot mistake for the one-byte empty array.
    const std::string file = recording.toStdString();
    const auto s16 = [&file](qsizetype at) { return int(qFromLittleEndian<int16_t>(file.data() + at)); };
    TRegion area;
    std::optional<TRegion> clip;
    std::vector<std::optional<TRegion>> saved;
    const auto fill = [&](TRegion shape) {
        if (clip) shape.CombineWith(*clip, TRegion::Combine::And);
        area.CombineWith(shape, TRegion::Combine::Or);
    };
    // Boxes are recorded as bottom, right, top, left.
    const auto box = [&](qsizetype at) { return TRegion::Rect(s16(at + 6), s16(at + 4), s16(at + 2), s16(at)); };
    for (qsizetype at = 22 + 18; at + 6 <= qsizetype(file.size());) {
        const uint32_t words = qFromLittleEndian<uint32_t>(file.data() + at);
        const uint16_t function = qFromLittleEndian<uint16_t>(file.data() + at + 4);
        const qsizetype p = at + 6;
        if (function == META_POLYGON || function == META_POLYPOLYGON) {
            std::vector<int> counts;
            qsizetype q = p;
            const int polygons = function == META_POLYGON ? 1 : s16(q);
            if (function == META_POLYPOLYGON) q += 2;
            for (int k = 0; k < polygons; ++k, q += 2)
                counts.push_back(s16(q));
            std::vector<QPoint> points;
            for (int k = 0; k < polygons; ++k)
                for (int i = 0; i < counts[size_t(k)]; ++i, q += 4)
                    points.emplace_back(s16(q), s16(q + 2));
            fill(TRegion::PolyPolygon(points.data(), counts.data(), polygons));
        } else if (function == META_RECTANGLE) {
            fill(box(p));
        } else if (function == META_INTERSECTCLIPRECT) {
            clip = clip ? clip->Combined(box(p), TRegion::Combine::And) : box(p);
        } else if (function == META_SAVEDC) {
            saved.push_back(clip);
        } else if (function == META_RESTOREDC && !saved.empty()) {
            clip = saved.back();
            saved.pop_back();
        }
        if (words < 3) break;
        at += qsizetype(words) * 2;
    }
    return area;
}

// The metafile canvas: a pixel is covered once a filled record of the finished recording covers it.
class MetafileSurface {
public:
    MetafileSurface() { metafile_.SetSize(60, 60); }
    TCanvas& Canvas() { return canvas_; }
    bool Covered(int x, int y) {
        canvas_.Close();
        return FilledArea(metafile_.FileData()).Contains(x, y);
    }

private:
    TWmfMetafile metafile_;
    TWmfCanvas canvas_{&metafile_};
};

template <typename Surface> class DeviceContextCanvas : public ::testing::Test {
protected:
    Surface surface;
    TCanvas& dc = surface.Canvas();
};

struct SurfaceNames {
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, PainterSurface> ? "Painter" : "Metafile";
    }
};

using Surfaces = ::testing::Types<PainterSurface, MetafileSurface>;
TYPED_TEST_SUITE(DeviceContextCanvas, Surfaces, SurfaceNames);

TFont Pinned(int height) {
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Height = height;
    return font;
}

} // namespace

// Between BeginPath and EndPath shapes go into the path instead of onto the surface; one stroke,
// fill or region call then uses the path up.
TYPED_TEST(DeviceContextCanvas, ShapesGoIntoThePathUntilOneCallUsesIt) {
    TCanvas& dc = this->dc;
    dc.SetBrush({Qt::blue, TBrushStyle::Solid});
    dc.SetPen({Qt::blue, 1, TPenStyle::Solid});

    dc.BeginPath();
    dc.Rectangle(5, 5, 15, 15);
    EXPECT_TRUE(dc.PathToRegion().IsEmpty()); // the bracket is still open
    dc.EndPath();

    dc.BeginPath();
    dc.Rectangle(5, 5, 15, 15);
    dc.MoveTo(20, 20);
    dc.LineTo(30, 20);
    dc.LineTo(30, 30);
    dc.CloseFigure();
    dc.EndPath();
    const TRegion region = dc.PathToRegion();
    EXPECT_TRUE(region.Contains(10, 10));
    EXPECT_TRUE(region.Contains(28, 24));
    EXPECT_FALSE(region.Contains(22, 28));
    EXPECT_TRUE(dc.PathToRegion().IsEmpty()); // used up

    dc.BeginPath();
    dc.Rectangle(35, 5, 45, 15);
    dc.AbortPath();
    dc.FillPath(); // nothing left to fill
    dc.BeginPath();
    dc.Rectangle(20, 40, 30, 50);
    dc.EndPath();
    dc.FillPath();

    EXPECT_TRUE(this->surface.Covered(25, 45));
    EXPECT_FALSE(this->surface.Covered(10, 10)); // only ever in a path
    EXPECT_FALSE(this->surface.Covered(28, 24));
    EXPECT_FALSE(this->surface.Covered(40, 10)); // aborted
}

// Text in a path becomes glyph outlines, placed by the text alignment as the surface draws text.
TYPED_TEST(DeviceContextCanvas, TextInAPathIsPlacedByTheTextAlignment) {
    TCanvas& dc = this->dc;
    dc.SetFont(Pinned(-20));
    const QString text = QStringLiteral("HH");
    const int width = dc.TextWidth(text);
    const TTextMetrics m = dc.TextMetrics();
    // Where the line starts and where its baseline runs, for the reference point (100, 100).
    struct Case {
        unsigned align;
        int left, baseline;
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 100, 100 + m.Ascent},
        {TA_RIGHT | TA_TOP, 100 - width, 100 + m.Ascent},
        {TA_CENTER | TA_TOP, 100 - width / 2, 100 + m.Ascent},
        {TA_LEFT | TA_BASELINE, 100, 100},
        {TA_CENTER | TA_BASELINE, 100 - width / 2, 100},
        {TA_RIGHT | TA_BOTTOM, 100 - width, 100 - m.Descent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align);
        dc.SetTextAlign(c.align);
        dc.BeginPath();
        dc.TextOut(100, 100, text);
        dc.EndPath();
        const TRect box = dc.PathToRegion().BoundingBox();
        // The letters stand on the baseline, within their advances less the side bearings.
        EXPECT_NEAR(box.Bottom, c.baseline, 1);
        EXPECT_LT(box.Top, c.baseline - m.Ascent / 2);
        EXPECT_GE(box.Left, c.left);
        EXPECT_LE(box.Left, c.left + 3);
        EXPECT_LE(box.Right, c.left + width);
        EXPECT_GE(box.Right, c.left + width - 3);
    }
}

// Logical point p lands on device point p * viewport / window extent, rounded half to even; clip
// rectangles and paths are given in logical units and come back in device units, ClipBox in
// logical units.
TYPED_TEST(DeviceContextCanvas, AnisotropicMapping) {
    TCanvas& dc = this->dc;
    dc.SetAnisotropicMapping(QSize(600, 600), QSize(600, 300)); // as for a printer with half the dpi in y
    dc.SetAnisotropicMapping(QSize(0, 600), QSize(600, 600));   // an empty window is refused
    ASSERT_TRUE(dc.HasMapping());
    const struct {
        QPoint logical, device;
    } points[] = {{{600, 600}, {600, 300}}, {{3, 5}, {3, 2}}, {{3, 3}, {3, 2}}, {{-7, -7}, {-7, -4}}};
    for (const auto& p : points) {
        EXPECT_EQ(dc.LogicalToDevice(p.logical), p.device) << p.logical.x() << "," << p.logical.y();
    }
    EXPECT_EQ(dc.DeviceToLogical(QPoint(600, 300)), QPoint(600, 600));

    dc.IntersectClipRect(TRect(0, 0, 40, 40));
    TRegion clip;
    ASSERT_TRUE(dc.GetClipRegion(clip));
    EXPECT_EQ(clip.BoundingBox(), TRect(0, 0, 40, 20));
    EXPECT_EQ(dc.ClipBox(), TRect(0, 0, 40, 40));

    dc.BeginPath();
    dc.Rectangle(0, 0, 40, 40);
    dc.EndPath();
    const TRegion region = dc.PathToRegion();
    EXPECT_TRUE(region.Contains(20, 15));
    EXPECT_FALSE(region.Contains(20, 25));

    dc.SaveDC();
    dc.ResetMapping();
    EXPECT_FALSE(dc.HasMapping());
    EXPECT_EQ(dc.LogicalToDevice(QPoint(600, 600)), QPoint(600, 600));
    dc.RestoreDC();
    EXPECT_EQ(dc.LogicalToDevice(QPoint(600, 600)), QPoint(600, 300));
}

// RestoreDC brings back what SaveDC kept, font metrics and the clip on the surface included.
TYPED_TEST(DeviceContextCanvas, RestoreDCBringsBackTheSavedState) {
    TCanvas& dc = this->dc;
    const TFont small = Pinned(-10);
    const TPen dashed{Qt::red, 3, TPenStyle::Dash};
    const TRegion clip = TRegion::Rect(5, 5, 50, 50);
    dc.SetFont(small);
    dc.SetPen(dashed);
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.SelectClipRegion(&clip);
    dc.SetBrush({Qt::blue, TBrushStyle::Solid});
    const int smallWidth = dc.TextWidth(QStringLiteral("Kartello"));
    const int smallHeight = dc.TextMetrics().Height;

    dc.SaveDC();
    dc.SetFont(Pinned(-30));
    dc.SetPen({Qt::blue, 1, TPenStyle::Solid});
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.IntersectClipRect(TRect(0, 0, 20, 20));
    dc.SetAnisotropicMapping(QSize(2, 2), QSize(1, 1));
    dc.MoveTo(7, 7);
    EXPECT_GT(dc.TextWidth(QStringLiteral("Kartello")), smallWidth);
    dc.FillRect(TRect(0, 0, 40, 40)); // the device box (0, 0, 20, 20) within both clips
    dc.RestoreDC();
    dc.RestoreDC(); // nothing more was saved

    EXPECT_EQ(dc.Font(), small);
    EXPECT_EQ(dc.TextWidth(QStringLiteral("Kartello")), smallWidth);
    EXPECT_EQ(dc.TextMetrics().Height, smallHeight);
    EXPECT_EQ(dc.Pen(), dashed);
    EXPECT_EQ(dc.TextAlign(), TA_RIGHT | TA_BASELINE);
    EXPECT_FALSE(dc.HasMapping());
    EXPECT_EQ(dc.PenPos(), QPoint(0, 0));
    TRegion back;
    ASSERT_TRUE(dc.GetClipRegion(back));
    EXPECT_EQ(back.BoundingBox(), TRect(5, 5, 50, 50));

    dc.FillRect(TRect(0, 0, 60, 60));
    EXPECT_TRUE(this->surface.Covered(30, 30)); // outside the clip that was dropped
    EXPECT_FALSE(this->surface.Covered(2, 2));  // outside the clip that came back
}

// Plain ASCII text is measured without shaping; the widths must be exactly those the toolkit
// measures and draws with.
TEST(DeviceContextCanvasText, PlainTextMeasuresExactlyAsTheToolkit) {
    QImage image(8, 8, QImage::Format_ARGB32);
    TDeviceCaps caps;
    TPainterCanvas canvas(&image, caps);
    std::mt19937 random(7);
    for (const char* family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Liberation Mono"})
        for (int px : {5, 9, 13, 17, 24, 31, 50, 97}) {
            for (bool bold : {false, true}) {
                TFont font;
                font.Name = QString::fromLatin1(family);
                font.Height = -px;
                font.Bold = bold;
                canvas.SetFont(font);
                const QFontMetrics shaped(TDeviceContextCanvas::MakeQFont(font));
                for (int n = 0; n < 40; ++n) {
                    QString digits, ascii;
                    for (int i = 0, length = 1 + int(random() % 14); i < length; ++i) {
                        digits += QChar(u'0' + int(random() % 10));
                        ascii += QChar(u' ' + int(random() % 95));
                    }
                    for (const QString& text : {digits, ascii})
                        ASSERT_EQ(canvas.TextWidth(text), shaped.horizontalAdvance(text))
                            << family << " " << px << " " << text.toStdString();
                }
                // Pairs that kern or form ligatures where fonts are shaped, and text that is shaped.
                for (const char* text : {"fi", "ffl", "AV", "To", "Wa.", "12\u00e4", "Stra\u00dfe fi"})
                    EXPECT_EQ(canvas.TextWidth(QString::fromUtf8(text)),
                              shaped.horizontalAdvance(QString::fromUtf8(text)))
                        << family << " " << px << " " << text;
            }
        }
    canvas.End();
}

// Bars side by side go to the painter as rectangles; they cover exactly the pixels their outlines
// cover as paths. Rectangles that overlap keep the fill mode's holes.
TEST(PainterCanvasRects, RectanglesCoverWhatTheirOutlinesCover) {
    const auto draw = [](bool together, TPolyFillMode mode, const std::vector<std::vector<QPoint>>& shapes) {
        QImage image = WhiteImage(60, 40);
        TPainterCanvas canvas(&image);
        canvas.SetPen(TPen{Qt::black, 1, TPenStyle::Clear});
        canvas.SetBrush(TBrush{Qt::black, TBrushStyle::Solid});
        canvas.SetPolyFillMode(mode);
        if (together) {
            std::vector<QPoint> points;
            std::vector<int> counts;
            for (const auto& s : shapes) {
                points.insert(points.end(), s.begin(), s.end());
                counts.push_back(int(s.size()));
            }
            canvas.PolyPolygon(points.data(), counts.data(), int(counts.size()));
        } else {
            for (const auto& s : shapes) // one at a time: never a rectangle batch
                canvas.PolyPolygon(s.data(), std::vector<int>{int(s.size())}.data(), 1);
        }
        canvas.End();
        return image;
    };
    const auto rect = [](int l, int t, int r, int b) { return std::vector<QPoint>{{l, t}, {r, t}, {r, b}, {l, b}}; };
    // Bars, one turned the other way round, one closed with its first point again, one empty.
    std::vector<std::vector<QPoint>> bars = {rect(2, 3, 5, 30), rect(9, 30, 7, 3), rect(12, 3, 13, 35),
                                             rect(20, 3, 20, 35)};
    bars.push_back({{15, 5}, {18, 5}, {18, 25}, {15, 25}, {15, 5}});
    const QImage single = draw(false, TPolyFillMode::Alternate, bars);
    EXPECT_EQ(draw(true, TPolyFillMode::Alternate, bars), single);
    EXPECT_EQ(single.pixel(4, 29), qRgb(0, 0, 0));
    EXPECT_EQ(single.pixel(5, 29), qRgb(255, 255, 255));
    EXPECT_EQ(single.pixel(4, 30), qRgb(255, 255, 255));
    // Overlapping boxes: the overlap is a hole in alternate mode, as for any poly-polygon.
    const QImage holes = draw(true, TPolyFillMode::Alternate, {rect(10, 10, 30, 30), rect(20, 20, 40, 35)});
    EXPECT_EQ(holes.pixel(25, 25), qRgb(255, 255, 255));
    EXPECT_EQ(holes.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(holes.pixel(35, 32), qRgb(0, 0, 0));
}

// A surface drawn again and again keeps what opaque pictures stretched onto it left there; a
// stretch made again must come out as on a surface that keeps nothing, whatever changed in
// between. Every case stretches twice, with paint over the place in between.
TEST(PainterCanvasStretch, KeptStretchesComeOutAsFreshOnes) {
    std::mt19937 random(11);
    const auto noise = [&random](QImage::Format format) {
        QImage picture(257, 163, format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(int(random() % 256), int(random() % 256), int(random() % 256), 128));
        return picture;
    };
    const QImage opaque = noise(QImage::Format_RGB32);
    QImage changed = opaque;
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < changed.width(); ++x)
            changed.setPixel(x, y, ~changed.pixel(x, y));
    const QImage translucent = noise(QImage::Format_ARGB32);
    const QPoint diamond[] = {{40, 5}, {75, 40}, {40, 75}, {5, 40}};
    const QPoint shifted[] = {{46, 8}, {81, 43}, {46, 78}, {11, 43}};
    const TRegion clip = TRegion::Polygon(diamond, 4), otherClip = TRegion::Polygon(shifted, 4);

    struct Stretch {
        const QImage* picture;
        TRect dest;
        TRect source;
        const TRegion* clip;
    };
    const Stretch first{&opaque, TRect(6, 4, 77, 71), TRect(), &clip};
    const struct {
        const char* name;
        Stretch second;
    } cases[] = {
        {"the same again", first},
        {"through another clip", {&opaque, first.dest, TRect(), &otherClip}},
        {"without a clip", {&opaque, first.dest, TRect(), nullptr}},
        {"to another place", {&opaque, first.dest.Offset(3, 2), TRect(), &clip}},
        {"from another part", {&opaque, first.dest, TRect(10, 10, 200, 150), &clip}},
        {"once the picture changed", {&changed, first.dest, TRect(), &clip}},
        {"mirrored", {&opaque, TRect(77, 4, 6, 71), TRect(), &clip}},
    };
    const auto draw = [](bool keep, const Stretch& a, const Stretch& b) {
        QImage image = WhiteImage(90, 80);
        TPainterCanvas canvas(&image);
        canvas.SetKeepStretches(keep);
        for (const auto& [s, paint] : {std::pair(&a, Qt::yellow), std::pair(&b, Qt::blue)}) {
            canvas.SelectClipRegion(nullptr);
            canvas.SetBrush({paint, TBrushStyle::Solid});
            canvas.FillRect(TRect(0, 0, 90, 80));
            canvas.SelectClipRegion(s->clip);
            canvas.StretchImage(s->dest, *s->picture, s->source);
        }
        canvas.End();
        return image;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draw(true, first, c.second), draw(false, first, c.second));
    }
    // Translucent pictures show what lies beneath, which the paint in between changed.
    const Stretch glass{&translucent, first.dest, TRect(), &clip};
    EXPECT_EQ(draw(true, glass, glass), draw(false, glass, glass));
}
