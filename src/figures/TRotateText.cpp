/*
 * Draws one line of plain text along the circle inscribed in a square of side min(Width, Height)
 * about the figure's centre. In the view, Draw outlines the turned square, then draws the text and
 * keeps the returned arc in arc_, which HitTest then reads. Printing and export go through
 * DrawTextOn, which draws the same way but leaves arc_ as it is. The circle style and letter
 * spacing follow the TText fields in files and undo state.
 */
#include "figures/TRotateText.h"

#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "figures/TRectTracker.h"
#include "render/TScaleCanvas.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

void TRotateTextRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(CircleStyle);
    stream.WriteDouble(LetterSpacing);
}

void TRotateTextRecord::Read(TValueStream& stream) {
    CircleStyle = stream.ReadInteger();
    const double spacing = stream.ReadDouble();
    // A spacing that is not a number would put every letter nowhere.
    LetterSpacing = std::isfinite(spacing) ? spacing : 1.2;
}

TRotateText::TRotateText(TFigureHost* owner) : TText(owner) {
    kind_ = kKind;
}

void TRotateText::SetCircleStyle(int32_t style) {
    // Repaint runs once with the old style and once with the new, so both the old and the new look
    // get refreshed.
    Repaint();
    circleStyle_ = style;
    Repaint();
}

void TRotateText::SetLetterSpacing(double spacing) {
    Repaint();
    letterSpacing_ = std::isfinite(spacing) ? spacing : 1.2;
    Repaint();
}

int TRotateText::TrackerHandleFlags() const {
    // The tracker offers corners and rotation only, without edge handles.
    return TRectTracker::FlagCorners | TRectTracker::FlagRotation;
}

void TRotateText::SetFromDeviceRect(int x1, int y1, int x2, int y2) {
    TText::SetFromDeviceRect(x1, y1, x2, y2);
    const double side = std::min(Width(), Height());
    SetWidth(side);
    SetHeight(side);
    // The figure becomes square right after the base class takes the dragged rectangle.
    GeometryChanged();
}

TRect TRotateText::CircleSquare(const TCustomScaler& scaler) const {
    // A 100 by 60 figure centred at (50, 30) gets the square from (20, 0) to (80, 60) in figure
    // units, converted to device units.
    const double half = std::min(Width(), Height()) / 2;
    return {scaler.XToDev(CenterX() - half), scaler.YToDev(CenterY() - half), scaler.XToDev(CenterX() + half),
            scaler.YToDev(CenterY() + half)};
}

TCircleArc TRotateText::DrawOnCircle(TScaleCanvas& canvas, const QString& text) const {
    TCircleTextStyle style;
    style.Style = circleStyle_;
    style.LetterSpacing = letterSpacing_;
    style.Angle = Angle();
    // Glyph outlines are used only on a printer canvas whose figure asks for them.
    style.GlyphOutlines = canvas.Canvas()->IsPrinter() && PrinterDrawsGlyphOutlines();
    return DrawCircleText(canvas, CircleSquare(canvas), text, style);
}

void TRotateText::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    // The clip is cleared so the frame is not cut off, and the view clip is restored before the
    // text is drawn.
    view->Canvas()->SelectClipRegion(nullptr);
    // The frame of the square the circle is inscribed in.
    const double side = std::min(Width(), Height());
    QPoint points[5];
    TRect bounds;
    TurnedCorners(CenterX(), CenterY(), side, side, Angle(), *view, points, bounds);
    const TPen pen = view->Pen();
    const TBrush brush = view->Brush();
    view->SetPen({QColor(0xC0, 0xC0, 0xC0), 1, TPenStyle::Dot});
    view->SetBrush({Qt::white, TBrushStyle::Clear});
    view->Canvas()->Polyline(points, 5);
    view->SetPen(pen);
    view->SetBrush(brush);
    SelectViewClip();
    view->SetFont(font_);
    // Only this view drawing updates arc_, which HitTest relies on.
    arc_ = DrawOnCircle(*view, ShownText());
}

void TRotateText::DrawTextOn(TScaleCanvas& canvas, const QString& text) {
    canvas.SetFont(font_);
    DrawOnCircle(canvas, text);
}

bool TRotateText::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    // The point is passed as an offset from the centre in device units, checked against the arc
    // from the last view Draw.
    return CircleArcHit(arc_, circleStyle_, point.x() - centre.x(), point.y() - centre.y());
}

void TRotateText::WriteFields(TFigureStream& stream) const {
    TText::WriteFields(stream);
    TRotateTextRecord{circleStyle_, letterSpacing_}.Write(stream);
}

void TRotateText::ReadFields(TFigureStream& stream) {
    TText::ReadFields(stream);
    TRotateTextRecord record;
    record.Read(stream);
    circleStyle_ = record.CircleStyle;
    letterSpacing_ = record.LetterSpacing;
}

std::unique_ptr<TFigure> TRotateText::Clone() const {
    auto clone = std::make_unique<TRotateText>(Owner());
    clone->Assign(*this);
    return clone;
}

void TRotateText::Assign(const TFigure& source) {
    // The base fields are assigned first; the circle fields come only from another TRotateText,
    // and arc_ is not copied.
    TText::Assign(source);
    if (const auto* text = dynamic_cast<const TRotateText*>(&source)) {
        circleStyle_ = text->circleStyle_;
        letterSpacing_ = text->letterSpacing_;
    }
}

void TRotateText::SaveState(TQDUndoStream& stream) const {
    TText::SaveState(stream);
    stream.WriteInteger(circleStyle_);
    stream.WriteDouble(letterSpacing_);
}

void TRotateText::LoadState(TQDUndoStream& stream) {
    TText::LoadState(stream);
    circleStyle_ = stream.ReadInteger();
    // Read in the order SaveState wrote: style, then spacing.
    letterSpacing_ = stream.ReadDouble();
}

void TRotateText::DescribeFields(QJsonObject& o) const {
    TText::DescribeFields(o);
    o[QStringLiteral("CircleStyle")] = circleStyle_;
    o[QStringLiteral("LetterSpacing")] = letterSpacing_;
}
