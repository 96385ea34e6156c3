/*
 * Lays rich text along a circle through a TRTFEllipseDrawer that the figure owns, on top of the
 * rich-text figure's own drawers. The box is kept square on every geometry path, so half the width
 * is the circle's radius. Drawing expands label variables in the circle drawer, then hands it the
 * style, alignment, spacing, angle, radius and centre; hit testing uses the ring and angle range
 * held in arc_. The circle style and letter spacing follow the base fields in files and undo
 * state, and the spacing is sanitized on every read.
 */
#include "figures/TRotateRTFText.h"

#include "base/TMyMemIniFile.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "platform/Rounding.h"
#include "render/TScaleCanvas.h"
#include "richtext/RTFParseException.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Replaces NaN, infinities, zero and negative values with 1.0, so -0.5 becomes 1.0 while 0.8 is
// kept.
double SaneSpacing(double spacing) {
    return std::isfinite(spacing) && spacing > 0 ? spacing : 1.0;
}

} // namespace

void TRotateRTFTextRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(CircleStyle);
    stream.WriteDouble(LetterSpacing);
}

void TRotateRTFTextRecord::Read(TValueStream& stream) {
    CircleStyle = stream.ReadInteger();
    // The spacing is sanitized here, so a file cannot bring a zero or non-finite spacing into the
    // figure.
    LetterSpacing = SaneSpacing(stream.ReadDouble());
}

TRotateRTFText::TRotateRTFText(TFigureHost* owner) : TRTFText(owner), circle_(std::make_unique<TRTFEllipseDrawer>()) {
    kind_ = kKind;
}

TRotateRTFText::~TRotateRTFText() = default;

void TRotateRTFText::SetCircleStyle(int32_t style) {
    circleStyle_ = style;
    Repaint();
}

void TRotateRTFText::SetLetterSpacing(double spacing) {
    letterSpacing_ = SaneSpacing(spacing);
    Repaint();
}

void TRotateRTFText::LoadDrawers() {
    TRTFText::LoadDrawers();
    try {
        // A parse error in the circle drawer is swallowed, so loading continues; the base drawers
        // have already been loaded by this point.
        circle_->LoadRTF(rtf_);
    } catch (const RTFParseException&) {
    }
}

void TRotateRTFText::MakeSquare() {
    // The smaller side wins: an 80 by 50 box becomes 50 by 50.
    const double side = std::min(Width(), Height());
    SetWidth(side);
    SetHeight(side);
}

void TRotateRTFText::SetGeometry(const TPositionValues& geometry) {
    TPositionValues square = geometry;
    // The geometry is squared before the base class sees it, so it never stores a non-square box.
    square.Width = square.Height = std::min(geometry.Width, geometry.Height);
    TRTFText::SetGeometry(square);
}

void TRotateRTFText::SetFromDeviceRect(int x1, int y1, int x2, int y2) {
    TRTFText::SetFromDeviceRect(x1, y1, x2, y2);
    MakeSquare();
}

void TRotateRTFText::DrawContent(TScaleCanvas& canvas, bool editor, int) {
    if (editor) {
        // The turned square the circle sits in, dotted silver.
        QPoint corners[5];
        TRect bounds;
        GetCorners(canvas, corners, bounds);
        const TPen own = canvas.Pen();
        canvas.SetPen(TPen{QColor(0xC0, 0xC0, 0xC0), 1, TPenStyle::Dot});
        canvas.Canvas()->Polyline(corners, 5);
        canvas.SetPen(own);
    }
    ExpandLabelVariables(*circle_);
    // Any style other than CircleTop counts as the inside of the circle. Width()/2 serves as the
    // radius because the box is square.
    circle_->DrawOnArc(canvas, circleStyle_ != CircleTop, arc_, hAlign_, letterSpacing_, Angle(), Width() / 2,
                       CenterY(), CenterX());
}

bool TRotateRTFText::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    QPoint unturned;
    // A hit on the frame edge counts at once. Otherwise the point must lie on the text ring, 2
    // device pixels either side of it.
    if (HitsFrameEdge(*view, point, unturned)) return true;

    // On the ring of the text, within the angles it covers.
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    const double dx = point.x() - centre.x(), dy = point.y() - centre.y();
    const double distance = std::hypot(dx, dy);
    if (distance < arc_.InnerRadius - 2 || distance > arc_.OuterRadius + 2) return false;
    if (!std::isfinite(arc_.StartAngle) || !std::isfinite(arc_.EndAngle)) return false;
    // Text on the inside runs counter-clockwise: its arc ends before it starts.
    const double from = std::min(arc_.StartAngle, arc_.EndAngle), to = std::max(arc_.StartAngle, arc_.EndAngle);
    constexpr double kFull = 2 * std::numbers::pi;
    double angle = std::atan2(dy, dx);
    // atan2 gives an angle in (-pi, pi], which is lifted by whole turns to the first value at or
    // above from. With from 5.0, to 6.0 and angle -1.0: ceil(6.0 / 6.283) = 1, so the angle
    // becomes 5.283, which is within the range and counts as a hit.
    if (angle < from) angle += std::ceil((from - angle) / kFull) * kFull;
    return angle <= to;
}

void TRotateRTFText::WriteFields(TFigureStream& stream) const {
    TRTFText::WriteFields(stream);
    // Written after the base fields; ReadFields reads them back in the same order.
    TRotateRTFTextRecord{circleStyle_, letterSpacing_}.Write(stream);
}

void TRotateRTFText::ReadFields(TFigureStream& stream) {
    TRTFText::ReadFields(stream);
    TRotateRTFTextRecord record;
    record.Read(stream);
    circleStyle_ = record.CircleStyle;
    letterSpacing_ = record.LetterSpacing;
}

void TRotateRTFText::SaveState(TQDUndoStream& stream) const {
    TRTFText::SaveState(stream);
    stream.WriteInteger(circleStyle_);
    stream.WriteDouble(letterSpacing_);
}

void TRotateRTFText::LoadState(TQDUndoStream& stream) {
    TRTFText::LoadState(stream);
    circleStyle_ = stream.ReadInteger();
    // Must read in the same order SaveState wrote: style first, then spacing.
    letterSpacing_ = SaneSpacing(stream.ReadDouble());
}

std::unique_ptr<TFigure> TRotateRTFText::Clone() const {
    auto clone = std::make_unique<TRotateRTFText>(Owner());
    clone->Assign(*this);
    return clone;
}

void TRotateRTFText::Assign(const TFigure& source) {
    // The circle fields, including the arc, are copied only from another TRotateRTFText; any other
    // source passes on only its base fields.
    if (const auto* circle = dynamic_cast<const TRotateRTFText*>(&source)) {
        circleStyle_ = circle->circleStyle_;
        letterSpacing_ = circle->letterSpacing_;
        arc_ = circle->arc_;
    }
    TRTFText::Assign(source);
}

void TRotateRTFText::ExportGeometry(TMyMemIniFile& ini, const QString& section) const {
    TRTFText::ExportGeometry(ini, section);
    ini.WriteInteger(section, QStringLiteral("RotTextStyle"), circleStyle_);
    // Half-even rounding to two decimals turns 1.125 into 1.12.
    ini.WriteFloat(section, QStringLiteral("Kerning"), RoundDecimalsHalfEven(letterSpacing_, 2));
}

void TRotateRTFText::DescribeFields(QJsonObject& o) const {
    TRTFText::DescribeFields(o);
    o[QStringLiteral("CircleStyle")] = circleStyle_;
    o[QStringLiteral("LetterSpacing")] = letterSpacing_;
}
