/*
 * Checks how auto shapes are drawn by reading pixels back from the rendered picture. A default
 * shape's outline is filled and then stroked in the pen colour, and an empty fill leaves the
 * inside white. An ellipse shape with its end handle moved fills only a pie slice, and a polygon
 * with a single point draws nothing. Every test draws through DrawOnWhite, which paints a fresh
 * white picture through a painter canvas and ends that canvas before the picture is read.
 */
#include "platform/TPainterCanvas.h"
#include "render/TFillData.h"
#include "shapes/TDefaultShape.h"
#include "shapes/TEllipseShape.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// A solid fill whose colour value comes out as pure blue on the canvas, so that it matches kBlue
// in the pixel checks.
TFillData SolidBlue() {
    TFillData fill;
    fill.SetKind(TFillData::KindSolid);
    fill.SetColor(0x00FF0000); // colour references keep blue in the high byte
    return fill;
}

// Draws the shape on a white 120 × 80 picture with a red pen of width 1.
QImage DrawOnWhite(TAbstractAutoShape& shape, const TFillData& fill) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The canvas lives in its own scope and is ended before the picture is returned, so all
        // painting is finished when the pixels are read.
        TPainterCanvas canvas(&image);
        canvas.SetPen({Qt::red, 1, TPenStyle::Solid});
        shape.Draw(canvas, fill);
        canvas.End();
    }
    return image;
}

class SinglePointShape : public TAbstractPolygonShape {
public:
    QString ShapeName() const override { return QStringLiteral("SinglePoint"); }

protected:
    // The outline holds a single point, fewer than the two the drawing needs.
    void BuildOutline() override { Points() = {QPoint(60, 40)}; }
};

} // namespace

TEST(ShapeDrawing, FillsTheOutlineThenStrokesIt) {
    TDefaultShape shape;
    shape.SetGeometry(60, 40, 60, 40, 0); // from (30, 20) to (90, 60)
    const QImage filled = DrawOnWhite(shape, SolidBlue());
    EXPECT_EQ(filled.pixel(60, 40), kBlue);
    // These points lie on the left and top edges of the box, under the one-pixel red pen, so red
    // here shows the stroke was drawn after the fill.
    EXPECT_EQ(filled.pixel(30, 40), kRed);
    EXPECT_EQ(filled.pixel(60, 20), kRed);
    EXPECT_EQ(filled.pixel(10, 10), kWhite);
    EXPECT_EQ(filled.pixel(95, 40), kWhite);

    // A default-constructed fill data fills nothing, yet the stroke is still drawn.
    const QImage empty = DrawOnWhite(shape, TFillData());
    EXPECT_EQ(empty.pixel(60, 40), kWhite);
    EXPECT_EQ(empty.pixel(30, 40), kRed);
}

TEST(ShapeDrawing, PieFillsOnlyItsSlice) {
    TEllipseShape shape;
    shape.SetGeometry(60, 40, 100, 60, 0);
    // Copies handle 1, sets its y value to 90 and writes it back. The checks below then expect the
    // fill to cover only the lower-right quarter, between the 0 degree radius and the downward
    // one.
    THandleRecord end = shape.Handles().At(1);
    end.yValue = 90;
    shape.SetHandle(1, end);
    const QImage image = DrawOnWhite(shape, SolidBlue());
    EXPECT_EQ(image.pixel(75, 50), kBlue);  // lower right: inside the slice
    EXPECT_EQ(image.pixel(45, 30), kWhite); // upper left: outside it
    EXPECT_EQ(image.pixel(45, 50), kWhite);
    EXPECT_EQ(image.pixel(80, 40), kRed); // the radius along 0 degrees
}

TEST(ShapeDrawing, FewerThanTwoPointsDrawNothing) {
    SinglePointShape shape;
    const QImage image = DrawOnWhite(shape, SolidBlue());
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    // Comparing against a second white picture of the same size and format checks every pixel at
    // once.
    EXPECT_EQ(image, white);
}
