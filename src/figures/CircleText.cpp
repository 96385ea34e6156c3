#include "figures/CircleText.h"

#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"
#include "render/Matrix.h"
#include "render/TScaleCanvas.h"
#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"
#include "shapes/TRenderMan.h"
#include "shapes/TTTFConverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The quarter turn the layout works with; not pi/2, so that letters stand where they always stood.
constexpr double kQuarter = 1.57075;
constexpr double kDegrees = 180.0 / std::numbers::pi;
// Longer texts are measured letter by letter instead of by their prefixes.
constexpr int kPrefixMeasureLimit = 512;

// Truncation toward zero into the device range; damaged spacing values cannot overflow it.
int TruncDevice(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::trunc(std::clamp(v, -1e9, 1e9)));
}

// The letter drawn as its glyph outline turned by angle radians (counter-clockwise), its origin
// at the point, filled in the font colour without pen.
void DrawGlyphOutline(TScaleCanvas& canvas, const QString& letter, int x, int y, double angle) {
    TCanvas& c = *canvas.Canvas();
    TTTFConverter converter;
    converter.SetFont(c.Font());
    TKonturList contours;
    try {
        const QList<uint> codes = letter.toUcs4();
        if (codes.isEmpty()) return;
        converter.ConvertChar(contours, char32_t(codes.first()));
    } catch (const std::exception&) {
        return; // no font to take the outline from: the letter stays out
    }
    TMatrix matrix = TMatrix::Identity();
    matrix.Rotate(float(-angle * kDegrees));
    matrix.Translate(float(x), float(y));
    TPolyPolygonData polygons;
    TRenderMan().RenderWithMatrix(contours, polygons, matrix);
    const TPen pen = c.Pen();
    const TBrush brush = c.Brush();
    c.SetPen({c.Font().Color, 0, TPenStyle::Clear});
    c.SetBrush({c.Font().Color, TBrushStyle::Solid});
    polygons.DrawPolygons(c);
    c.SetPen(pen);
    c.SetBrush(brush);
}

} // namespace

bool PrinterDrawsGlyphOutlines() {
    return Settings().ReadInteger(SettingsKeys::kPrinter, SettingsKeys::kNoFontRotation, 0) == 1;
}

TCircleArc DrawCircleText(TScaleCanvas& canvas, const TRect& square, const QString& text,
                          const TCircleTextStyle& style) {
    TCircleArc arc;
    const int r = (square.Right - square.Left) / 2;
    if (r == 0) return arc;
    TCanvas& c = *canvas.Canvas();
    const TTextMetrics tm = c.TextMetrics();
    const bool top = style.Style == 1;
    int q = top ? r - tm.Height : r - tm.Ascent - 1;
    if (style.GlyphOutlines) q = top ? r - tm.Descent : r + tm.Descent - tm.Ascent;
    const int cx = square.Left + r, cy = square.Top + r;

    std::vector<QString> letters;
    for (uint code : text.toUcs4())
        letters.push_back(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
    const double s = style.LetterSpacing;
    const double rr = r;
    const int wFirst = letters.empty() ? 0 : c.TextWidth(letters.front());
    const int wLast = letters.empty() ? 0 : c.TextWidth(letters.back());
    const int wAll = c.TextWidth(text);
    const double length = wLast + (wAll - wLast) * s;
    const double span = length / rr;
    const double a = style.Angle;

    double start, end, base = 0;
    if (top) {
        start = (a + 90) / kDegrees + span / 2;
        end = start - span;
    } else {
        base = (a - 90) / kDegrees - span / 2;
        start = base + wFirst / rr / 2;
        end = base + span;
    }
    arc = {q, r, start, end, span};

    const unsigned align = c.TextAlign();
    c.SetTextAlign(TA_LEFT | (top ? TA_TOP : TA_BOTTOM));
    const TBkMode mode = c.BkMode();
    c.SetBkMode(TBkMode::Transparent);
    const double h = tm.AveCharWidth / 2.0;
    const bool prefixes = int(letters.size()) <= kPrefixMeasureLimit;
    double advanced = 0; // the letters before the current one, measured one by one
    QString prefix;
    for (size_t i = 0; i < letters.size(); ++i) {
        double o = 0;
        if (i > 0) o = (prefixes ? c.TextWidth(prefix) : advanced) * s;
        double e, escapement, outlineAngle;
        int x, y;
        if (!top) {
            e = -o / rr - base - wFirst / rr / 2;
            x = cx + TruncDevice(std::cos(e) * q + std::cos(e + kQuarter) * h);
            y = cy - TruncDevice(std::sin(e) * q + std::sin(e + kQuarter) * h);
            escapement = (e - h / rr / 2) * kDegrees - 90;
            outlineAngle = e - h / rr / 2 - kQuarter;
        } else {
            e = wFirst / rr / 2 + start - o / rr;
            x = cx + TruncDevice(std::cos(-e) * q + std::cos(kQuarter - e) * h);
            y = cy - TruncDevice(std::sin(-e) * q + std::sin(kQuarter - e) * h);
            escapement = (h * 2.5 / rr - e) * kDegrees + 90;
            outlineAngle = h * 2.5 / rr - e + kQuarter;
        }
        if (style.GlyphOutlines) {
            DrawGlyphOutline(canvas, letters[i], x, y, outlineAngle);
        } else {
            // The scale canvas takes clockwise degrees and stores the escapement in tenths, rounded.
            canvas.SetEscapement(std::isfinite(escapement) ? -escapement : 0);
            c.TextOut(x, y, letters[i]);
        }
        if (prefixes)
            prefix += letters[i];
        else
            advanced += c.TextWidth(letters[i]);
    }
    c.SetTextAlign(align & ~(TA_HORIZONTAL_MASK | TA_VERTICAL_MASK));
    canvas.SetEscapement(0);
    c.SetBkMode(mode);
    return arc;
}

bool CircleArcHit(const TCircleArc& arc, int style, int dx, int dy) {
    const double d = std::hypot(double(dx), double(dy));
    if (d < arc.InnerRadius - 2 || d > arc.OuterRadius + 2) return false;
    const double twoPi = 2 * std::numbers::pi;
    double angle;
    if (dx == 0)
        angle = dy > 0 ? std::numbers::pi / 2 : (dy < 0 ? 3 * std::numbers::pi / 2 : 0);
    else
        angle = std::atan2(double(dy), double(dx));
    if (angle < 0) angle += twoPi;
    auto normal = [&](double v) {
        if (!std::isfinite(v)) return 0.0;
        v = std::fmod(v, twoPi);
        return v < 0 ? v + twoPi : v;
    };
    double start = normal(arc.StartAngle), end = normal(arc.EndAngle);
    // Text along the bottom runs the other way round: its arc begins at its end.
    if (style == 1) std::swap(start, end);
    auto inside = [&](double v) { return v > start && v < start + arc.Span; };
    return inside(angle) || inside(angle + twoPi);
}
