#include "platform/TPainterCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Between BeginPath and EndPath shapes go into the path instead of onto the surface; one
// stroke, fill or region call then uses the path up.
TEST(PathBracket, ShapesGoIntoThePathUntilOneCallUsesIt) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    canvas.SetBrush({Qt::red, TBrushStyle::Solid});
    canvas.SetPen({Qt::red, 1, TPenStyle::Solid});

    canvas.BeginPath();
    canvas.Rectangle(5, 5, 15, 15);
    EXPECT_TRUE(canvas.PathToRegion().IsEmpty()); // the bracket is still open
    canvas.EndPath();
    canvas.End();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255)); // nothing was drawn

    TPainterCanvas again(&image);
    again.BeginPath();
    again.Rectangle(5, 5, 15, 15);
    again.MoveTo(20, 20);
    again.LineTo(30, 20);
    again.LineTo(30, 30);
    again.CloseFigure();
    again.EndPath();
    const TRegion region = again.PathToRegion();
    EXPECT_TRUE(region.Contains(10, 10));
    EXPECT_TRUE(region.Contains(28, 24));
    EXPECT_FALSE(region.Contains(22, 28));
    EXPECT_TRUE(again.PathToRegion().IsEmpty()); // used up

    again.SetBrush({Qt::blue, TBrushStyle::Solid});
    again.BeginPath();
    again.Rectangle(5, 5, 15, 15);
    again.AbortPath();
    again.FillPath(); // nothing left to fill
    again.BeginPath();
    again.Rectangle(20, 5, 30, 15);
    again.EndPath();
    again.FillPath();
    again.End();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 10), qRgb(0, 0, 255));
}

} // namespace
