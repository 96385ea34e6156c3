/*
 * Draws a list of contours stretched into a turnable box, with the figure's pen and fill.
 * SetSymbol takes a font glyph, reduces cubic curves to quadratic ones and normalises it, or
 * stores a unit crossed square when there is no outline. Polygons renders the contours in device
 * units for one placement and caches the result until the centre, size, angle or contours change;
 * every place that replaces contours_ clears cached_ for that reason. Drawing, printing, outline
 * tracking and hit testing all read that cache. Records and undo states store the contour list
 * itself.
 */
#include "figures/TCharSymbol.h"

#include "figures/FigureDialogs.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "shapes/TRenderMan.h"
#include "shapes/TTTFConverter.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

void TCharSymbolRecord::Write(TValueStream& stream) const {
    Contours.SaveToStream(stream);
}

void TCharSymbolRecord::Read(TValueStream& stream) {
    // The list loads into a local first, so Contours changes only after the whole load has
    // succeeded.
    TKonturList contours;
    contours.LoadFromStream(stream);
    for (int k = 0; k < contours.Count(); ++k) {
        TKontur& contour = contours.Items(k);
        for (int i = 0; i < contour.Count(); ++i) {
            TStroke& s = contour.Items(i);
            // Non-finite coordinates become 0, so rendering and bounds only ever see finite
            // numbers.
            for (float* v : {&s.P1x, &s.P1y, &s.P2x, &s.P2y, &s.P3x, &s.P3y})
                if (!std::isfinite(*v)) *v = 0;
        }
    }
    Contours = std::move(contours);
}

TCharSymbol::TCharSymbol(TFigureHost* owner) : TRechteck(owner) {
    kind_ = kKind;
}

void TCharSymbol::SetContours(const TKonturList& contours) {
    // Repainting before and after the change covers the area of the old shape and of the new one.
    Repaint();
    contours_ = contours;
    cached_ = false;
    Repaint();
}

TKonturList TCharSymbol::CrossedSquare() {
    // Three contours in unit space: the outline from 0,0 to 1,1 and both of its diagonals.
    TKonturList list;
    TKontur& square = list.Add();
    square.MoveTo(0, 0);
    square.LineTo(1, 0);
    square.LineTo(1, 1);
    square.LineTo(0, 1);
    square.LineTo(0, 0);
    TKontur& falling = list.Add();
    falling.MoveTo(0, 0);
    falling.LineTo(1, 1);
    TKontur& rising = list.Add();
    rising.MoveTo(1, 0);
    rising.LineTo(0, 1);
    return list;
}

void TCharSymbol::MakeQuadratic(TKonturList& contours) {
    for (int k = 0; k < contours.Count(); ++k) {
        TKontur& contour = contours.Items(k);
        bool cubic = false;
        for (const TStroke& s : contour.Strokes())
            cubic = cubic || s.Kind == TStroke::Cubic;
        // A contour without any cubic stroke is left exactly as it is.
        if (!cubic) continue;
        TKontur converted;
        QPointF current;
        for (const TStroke& s : contour.Strokes()) {
            if (s.Kind != TStroke::Cubic) {
                converted.Add(s);
                // current tracks the end of the previous stroke. A quadratic stroke ends at P2,
                // and the other non-cubic strokes at P1.
                current = s.Kind == TStroke::Quad ? QPointF(s.P2x, s.P2y) : QPointF(s.P1x, s.P1y);
                continue;
            }
            // Halved at its middle; each half becomes the quadratic curve through the same ends
            // whose control point best matches the two cubic ones.
            const QPointF p0 = current, c1(s.P1x, s.P1y), c2(s.P2x, s.P2y), p3(s.P3x, s.P3y);
            const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
            const QPointF d = (a + b) / 2, e = (b + c) / 2, mid = (d + e) / 2;
            // For the cubic from 0,0 over 0,1 and 1,1 to 1,0, the middle is (0.5, 0.75), and the
            // control points are (0.0625, 0.75) and (0.9375, 0.75).
            const QPointF first = (3 * (a + d) - (p0 + mid)) / 4, second = (3 * (e + c) - (mid + p3)) / 4;
            converted.QuadTo(float(first.x()), float(first.y()), float(mid.x()), float(mid.y()));
            converted.QuadTo(float(second.x()), float(second.y()), float(p3.x()), float(p3.y()));
            current = p3;
        }
        contour.Assign(converted);
    }
}

bool TCharSymbol::SetSymbol(const QString& fontName, char32_t code) {
    const bool hadContours = contours_.Count() > 0;
    TKonturList glyph;
    try {
        TTTFConverter converter;
        TFont font;
        font.Name = fontName;
        // The glyph is measured at the converter's own fixed resolution and size; only its shape
        // matters, because it is normalised below.
        font.PixelsPerInch = TTTFConverter::kMeasuringDpi;
        font.SetSize(TTTFConverter::kConvertPoints);
        converter.SetFont(font);
        converter.ConvertChar(glyph, code);
    } catch (const std::exception&) {
        glyph.Clear(); // the font cannot be opened: no outline
    }
    MakeQuadratic(glyph);
    const bool outline = glyph.Count() > 0;
    double ratio = 1.0;
    if (outline) {
        const QRectF b = glyph.Bounds();
        const double h = b.bottom() - b.top();
        // The aspect ratio is taken before Normalize, from the glyph's own bounds. A glyph of zero
        // height keeps the ratio at 1.
        if (h != 0) ratio = (b.right() - b.left()) / h;
        glyph.Normalize();
    } else {
        glyph = CrossedSquare();
    }
    Repaint();
    contours_ = glyph;
    cached_ = false;
    // The box is reshaped only when the figure had no contours before, and it shrinks to the ratio
    // inside itself. A 30x30 box with ratio 0.5 becomes 15x30, and with ratio 2 it becomes 30x15.
    // A ratio of 0 leaves the box alone.
    if (!hadContours && ratio > 0) {
        if (Width() / ratio >= Height())
            SetWidth(ratio * Height());
        else
            SetHeight(Width() / ratio);
        GeometryChanged();
    }
    Repaint();
    // The return value is false when the crossed square stands in for a missing outline.
    return outline;
}

bool TCharSymbol::ChooseSymbol() {
    return RunFigureDialog(*this);
}

const TPolyPolygonData& TCharSymbol::Polygons(const TCustomScaler& scaler) const {
    const Placement p{float(scaler.XToDev(CenterX())), float(scaler.YToDev(CenterY())),
                      float(scaler.LenToDevX(Width())), float(scaler.LenToDevY(Height())), float(Angle())};
    // The placement is compared in device units as floats. Drawing on a canvas of another scale
    // renders again and replaces the cache.
    if (!cached_ || !(p == placed_)) {
        TRenderMan render;
        render.CenterX = p.CenterX;
        render.CenterY = p.CenterY;
        render.Width = p.Width;
        render.Height = p.Height;
        render.Angle = p.Angle;
        render.Render(contours_, polygons_);
        placed_ = p;
        cached_ = true;
    }
    return polygons_;
}

void TCharSymbol::DrawShape(TScaleCanvas& canvas, int minPenWidth) const {
    const TPolyPolygonData& polygons = Polygons(canvas);
    // Without polygons nothing is drawn and the pen is left alone.
    if (polygons.PolygonCount() == 0) return;
    ApplyPen(canvas, minPenWidth);
    // The fill region goes down first, then the outline on top of it, with the pen width no less
    // than minPenWidth.
    fill_.FillRegion(*canvas.Canvas(), polygons.CreateRegion());
    polygons.DrawPolylines(*canvas.Canvas());
    ResetPenWidth(canvas);
}

void TCharSymbol::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    // Drawing is skipped when there is no view or when the bounds miss the area being repainted.
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    SelectViewClip();
    DrawShape(*view, 0);
}

void TCharSymbol::DrawToExport(TScaleCanvas& canvas) {
    DrawShape(canvas, 0);
}

void TCharSymbol::Print(TRegionScaleCanvas& canvas, IFigureDesign*) {
    if (!MayPrint(canvas)) return;
    DrawShape(canvas, 0);
}

void TCharSymbol::PaintClipped(TScaleCanvas& canvas) {
    SelectAreaClip(canvas);
    DrawShape(canvas, 1);
}

void TCharSymbol::DrawOutline(TScaleCanvas& canvas) {
    // The outline uses a solid one-pixel pen in the canvas's current colour, whatever the figure's
    // own pen is.
    TPen pen = canvas.Pen();
    pen.Width = 1;
    pen.Style = TPenStyle::Solid;
    canvas.SetPen(pen);
    Polygons(canvas).DrawPolylines(*canvas.Canvas());
}

bool TCharSymbol::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    // Without a fill only the outline counts, within a tolerance of 5 device units.
    const bool outlineOnly = fill_.FillKind() == TFillData::KindNone;
    return Polygons(*view).HitTest(point.x(), point.y(), 5, outlineOnly);
}

void TCharSymbol::TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) {
    // The tracked geometry is applied to the figure itself, so the rubber band shows the contours
    // rendered at the new placement.
    SetCenterX(geometry.CenterX);
    SetCenterY(geometry.CenterY);
    SetWidth(geometry.Width);
    SetHeight(geometry.Height);
    SetAngle(geometry.Angle);
    GeometryChanged();
    DrawRubberBand(canvas, [&] { DrawOutline(canvas); });
    handled = true;
}

void TCharSymbol::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    contours_.SaveToStream(stream);
}

void TCharSymbol::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    TCharSymbolRecord record;
    record.Read(stream);
    contours_ = record.Contours;
    cached_ = false;
}

std::unique_ptr<TFigure> TCharSymbol::Clone() const {
    auto clone = std::make_unique<TCharSymbol>(Owner());
    clone->Assign(*this);
    return clone;
}

void TCharSymbol::Assign(const TFigure& source) {
    TRechteck::Assign(source);
    if (const auto* symbol = dynamic_cast<const TCharSymbol*>(&source)) {
        contours_ = symbol->contours_;
        cached_ = false;
    }
}

void TCharSymbol::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    // The contours are written into a separate value stream and stored as one byte block, which
    // LoadState unpacks the same way.
    TValueStream block;
    contours_.SaveToStream(block);
    stream.WriteBytes(block.Data());
}

void TCharSymbol::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    TValueStream block(stream.ReadBytes());
    contours_.LoadFromStream(block);
    cached_ = false;
}

void TCharSymbol::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    int strokes = 0;
    for (int k = 0; k < contours_.Count(); ++k)
        strokes += contours_.Items(k).Count();
    o[QStringLiteral("Contours")] = contours_.Count();
    o[QStringLiteral("Strokes")] = strokes;
}
