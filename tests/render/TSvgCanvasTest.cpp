/*
 * Tests an SVG canvas by drawing through its device-style calls and checking the SVG document it
 * produces. Each document is rendered with QSvgRenderer into a white image so pixels can be
 * probed. The document text is also searched or parsed for what that renderer does not draw. The
 * cases cover device-unit coordinates and the viewBox, clip regions written as clip paths, merging
 * of same-coloured shapes, and escaped, rotated text.
 */
#include "platform/TSvgCanvas.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Renders onto white so any unpainted pixel reads back as 0xFFFFFF; the tests size the image like
// the viewBox, so one device unit is one pixel.
QImage Rendered(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// 600 dpi on both axes with a 200 by 100 device; the viewBox check shows the document spans
// exactly this size in device units.
TDeviceCaps Caps() {
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = 600;
    caps.Size = QSize(200, 100);
    return caps;
}

// With a clear pen only the fill paints: the bar from x 10 to 17 covers pixels 10 to 16, while 9
// and 17 stay white.
TEST(TSvgCanvas, ShapesLandOnTheirDeviceUnitsAndTheClipHolds) {
    TSvgCanvas canvas(Caps());
    canvas.SetPen(TPen{Qt::black, 1, TPenStyle::Clear});
    canvas.SetBrush(TBrush{Qt::black, TBrushStyle::Solid});
    const QPoint bar[4] = {{10, 10}, {17, 10}, {17, 90}, {10, 90}};
    canvas.Polygon(bar, 4);
    canvas.SetBrush(TBrush{Qt::red, TBrushStyle::Solid});
    const TRegion clip = TRegion::Rect(100, 0, 150, 100);
    canvas.SelectClipRegion(&clip);
    canvas.FillRect({50, 10, 190, 90});
    canvas.SelectClipRegion(nullptr);
    const QByteArray svg = canvas.Document();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 200 100\""));
    const QImage image = Rendered(svg, QSize(200, 100));
    EXPECT_EQ(image.pixel(10, 50) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(16, 50) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(17, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(9, 50) & 0xFFFFFF, 0xFFFFFFu);
    // Pixel 120 lies inside both the red box and the clip region; the part of the box left of x
    // 100 is checked only in the document text.
    EXPECT_EQ(image.pixel(120, 50) & 0xFFFFFF, 0xFF0000u);
    // The renderer here draws no clip paths: the clip is checked in the document. The red box
    // refers to a clip path of the region's outline; shapes after the clip was removed do not.
    const qsizetype box = svg.indexOf("<rect x=\"50\"");
    ASSERT_GT(box, 0);
    // The element is read up to the end of its line, so the check expects each element on one
    // line.
    const QByteArray boxLine = svg.mid(box, svg.indexOf('\n', box) - box);
    EXPECT_TRUE(boxLine.contains("clip-path=\"url(#c1)\"")) << boxLine.constData();
    const qsizetype clipPath = svg.indexOf("<clipPath id=\"c1\"><path d=\"");
    ASSERT_GT(clipPath, 0);
    // The clip path definition has to come before the box that refers to it.
    EXPECT_LT(clipPath, box);
    const QByteArray outline = svg.mid(clipPath, svg.indexOf('\n', clipPath) - clipPath);
    for (const char* corner : {"100 0", "150 0", "150 100", "100 100"})
        EXPECT_TRUE(outline.contains(corner)) << outline.constData();
}

// Filled shapes side by side become one path per colour; a shape over another keeps its place.
TEST(TSvgCanvas, MergedShapesPaintAsDrawn) {
    TSvgCanvas canvas(Caps());
    canvas.SetPen(TPen{Qt::black, 1, TPenStyle::Clear});
    // Draws an axis-aligned filled polygon in the given brush colour.
    const auto box = [&](QColor colour, int l, int t, int r, int b) {
        canvas.SetBrush(TBrush{colour, TBrushStyle::Solid});
        const QPoint p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        canvas.Polygon(p, 4);
    };
    // Three black and three white bars touch edge to edge and are expected to merge into one path
    // per colour.
    for (int i = 0; i < 6; ++i) // bars and spaces of a barcode
        box(i % 2 ? Qt::white : Qt::black, 10 + 7 * i, 10, 17 + 7 * i, 90);
    box(Qt::blue, 100, 10, 190, 90);
    box(Qt::white, 120, 20, 140, 80); // over the blue box
    box(Qt::red, 130, 30, 135, 70);   // over the white one
    box(Qt::black, 150, 20, 160, 80); // over the blue box only
    const QByteArray svg = canvas.Document();
    // Six paths: black bars, white bars, blue, the white box, red and the last black box. Those
    // two boxes cannot join the bar paths because the blue box drawn after the bars must stay
    // under them.
    EXPECT_EQ(svg.count("<path"), 6) << svg.constData();
    const QImage image = Rendered(svg, QSize(200, 100));
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{12, 50, 0x000000},  {20, 50, 0xFFFFFF},  {26, 50, 0x000000},  {47, 50, 0xFFFFFF},
                  {110, 50, 0x0000FF}, {125, 50, 0xFFFFFF}, {132, 50, 0xFF0000}, {132, 25, 0xFFFFFF},
                  {155, 50, 0x000000}, {170, 50, 0x0000FF}};
    // The probes check paint order: 132,50 must show red over white over blue, and 132,25 the
    // white box where the red one does not reach.
    for (const auto& p : probes)
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.colour) << p.x << "," << p.y;
}

TEST(TSvgCanvas, TextIsEscapedAndTurnedWithItsEscapement) {
    TSvgCanvas canvas(Caps());
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Height = -20;
    font.Escapement = 900;
    canvas.SetFont(font);
    canvas.SetBkMode(TBkMode::Transparent);
    // The string holds characters XML must escape; reading it back through QXmlStreamReader checks
    // that the document parses and that the text comes back unchanged.
    canvas.ExtTextOut(50, 80, QStringLiteral("A<&>\"B"), nullptr, nullptr);
    const QByteArray svg = canvas.Document();
    QXmlStreamReader xml(svg);
    QString text;
    QString transform;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only the last g and text elements are kept, so the test expects the text's group to be
        // the last group in the document.
        if (xml.isStartElement() && xml.name() == u"g") transform = xml.attributes().value("transform").toString();
        if (xml.isStartElement() && xml.name() == u"text") text = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(text, "A<&>\"B");
    // A quarter turn counter-clockwise on the screen: x runs upward.
    EXPECT_TRUE(transform.startsWith("matrix(0 -1 1 0")) << transform.toStdString();
}

} // namespace
