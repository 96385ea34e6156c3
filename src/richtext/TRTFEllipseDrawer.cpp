/*
 * Lays rich text along a circle one character at a time. Measure drops paragraph ends, alignment
 * changes and fields, measures the remaining tokens, and records the tallest top above the
 * baseline and the summed advance, so it must run before DrawOnArc. DrawOnArc picks a start angle
 * from the alignment, then walks the tokens, turning each character to its place on the circle. On
 * canvases other than the printer, characters are drawn by font, as filled glyph outlines, or as
 * small placeholder marks. The font-or-outline choice lives in one process-wide state that a slow
 * font drawing flips to outlines. Glyph outlines come from a static cache.
 */
#include "richtext/TRTFEllipseDrawer.h"

#include "platform/Rounding.h"
#include "render/Matrix.h"
#include "render/TScaleCanvas.h"
#include "richtext/TRTFFontMetrics.h"
#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"
#include "shapes/TRenderMan.h"
#include "shapes/TTTFConverter.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr double kOutlineHeight = 1000; // the em height glyph outlines are taken at

// Shared by every drawer through Methods(): forced is written only by SetMethod, and slow is set
// by NoteFontDrawing and cleared only by ResetTiming.
struct MethodState {
    TRTFEllipseDrawer::Method forced = TRTFEllipseDrawer::Method::Automatic;
    bool slow = false; // a drawing by fonts took too long
};

MethodState& Methods() {
    static MethodState state;
    return state;
}

// Glyph outlines at kOutlineHeight, per face, style and character; bounded, user-interface thread.
const TKonturList& GlyphOutline(const QString& family, uint8_t style, uint8_t charset, char32_t character) {
    using Key = std::tuple<QString, int, int, char32_t>;
    static std::map<Key, std::unique_ptr<TKonturList>> cache;
    // Only the bold and italic bits enter the key, matching the only style fields the converter's
    // font receives, so an underlined and a plain character share one entry.
    const Key key{family, style & (TRTFToken::Bold | TRTFToken::Italic), charset, character};
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;
    // A full cache is dropped as a whole, so a reference returned earlier stays usable only until
    // a later call clears it; DrawOnArc uses each glyph before looking up the next.
    if (cache.size() >= 4096) cache.clear();
    auto contours = std::make_unique<TKonturList>();
    TTTFConverter converter;
    TFont font;
    font.Name = family;
    font.Height = -int(kOutlineHeight);
    font.Bold = style & TRTFToken::Bold;
    font.Italic = style & TRTFToken::Italic;
    font.Charset = charset;
    converter.SetFont(font);
    try {
        converter.ConvertChar(*contours, character);
    } catch (const std::exception&) {
        contours->Clear(); // no font to take it from: the character stays blank
    }
    // A failed conversion is cached as an empty list, so a face without the character is not asked
    // again.
    return *cache.emplace(key, std::move(contours)).first->second;
}

// Multiplies and divides in double and rounds half to even, with a zero divisor giving 0; for
// example, MulDiv(12, 96, 72) = 16.
int MulDiv(int a, int b, int c) {
    return c == 0 ? 0 : RoundHalfEven(double(a) * double(b) / double(c));
}

} // namespace

TRTFEllipseDrawer::TRTFEllipseDrawer() : TRTFBasicDrawer(true) {}

void TRTFEllipseDrawer::Measure(int dpi) {
    if (dpi <= 0) dpi = kMeasuringDpi;
    // Keeps only words and breaks (kinds 0 and 1); paragraph ends, alignment changes and fields
    // have no place on a circle.
    tokens_.erase(std::remove_if(tokens_.begin(), tokens_.end(), [](const TRTFToken& t) { return t.Kind >= 2; }),
                  tokens_.end());
    maxTop_ = 0;
    totalWidth_ = 0;
    double total = 0;
    for (TRTFToken& token : tokens_) {
        MeasureToken(token, dpi, true);
        const TRTFFontMetrics& m = TRTFFontMetrics::Get(token.FontName, token.Style);
        // Converts font-metric units to millimetres. For example, at 12 pt a value of kEmPixels
        // becomes 12 × 25.4 / 72 = 4.23 mm.
        const double em = double(token.FontSize) * 25.4 / 72.0 / TRTFFontMetrics::kEmPixels;
        // The top above the baseline is ascent plus external leading minus internal leading; the
        // largest over all tokens sets how far DrawOnArc moves the outside baseline in from the
        // radius.
        maxTop_ = std::max(maxTop_, float((m.Ascent + m.ExternalLeading - m.InternalLeading) * em));
        total += token.Width;
    }
    totalWidth_ = float(total);
}

void TRTFEllipseDrawer::SetMethod(Method method) {
    Methods().forced = method;
}

TRTFEllipseDrawer::Method TRTFEllipseDrawer::CurrentMethod() {
    return Methods().forced;
}

bool TRTFEllipseDrawer::UsesOutlines() {
    const MethodState& state = Methods();
    // Forcing Font ignores the timing; outlines come only from forcing Outline, or from Automatic
    // after a slow font drawing.
    return state.forced == Method::Outline || (state.forced == Method::Automatic && state.slow);
}

void TRTFEllipseDrawer::NoteFontDrawing(qint64 milliseconds) {
    // Sticky: faster drawings afterwards do not clear it, only ResetTiming does.
    if (milliseconds > kSlowDrawingMs) Methods().slow = true;
}

void TRTFEllipseDrawer::ResetTiming() {
    Methods().slow = false;
}

void TRTFEllipseDrawer::DrawOnArc(TScaleCanvas& canvas, bool inner, TRTFArc& arc, int align, double letterSpacing,
                                  double angle, double radius, double centerY, double centerX) {
    // Reset first, so every early return leaves a zero arc.
    arc = TRTFArc();
    if (tokens_.empty() || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(angle) ||
        !std::isfinite(letterSpacing))
        return;
    // q is the baseline radius. On the outside, the baseline sits maxTop_ inside the radius so the
    // character tops reach it. On the inside, the radius itself is the baseline.
    const double q = inner ? radius : radius - maxTop_;
    // Characters taller than the circle leave no baseline to run along.
    if (!(q > 0)) return;
    const double k = letterSpacing;
    // e is the whole text's angle in radians, arc length over radius. For example, 40 mm of text
    // at spacing 1 on q = 20 mm spans 2 radians.
    const double e = k * totalWidth_ / q;
    const double a = angle * M_PI / 180.0;
    if (align == 3) align = 1;
    double s;
    // Outside, characters advance with growing angle: left starts at a − π, centre puts the
    // midpoint at a − π/2, and right ends at a. Inside, the signs flip because the text runs with
    // falling angle.
    if (!inner)
        s = align == 1 ? a - M_PI / 2 - e / 2 : align == 2 ? a - e : a - M_PI;
    else
        s = align == 1 ? a + M_PI / 2 + e / 2 : align == 2 ? a + e : a + M_PI;

    arc.InnerRadius = canvas.LenToDev(radius - maxTop_);
    arc.BaselineRadius = canvas.LenToDev(q);
    arc.OuterRadius = canvas.LenToDev(radius);
    arc.Extent = e;
    double start = s;
    // Adds at most 64 full turns to bring the reported start to 0 or above; s keeps the unshifted
    // value for drawing.
    for (int guard = 0; start < 0 && guard < 64; ++guard)
        start += 2 * M_PI;
    arc.StartAngle = start;
    arc.EndAngle = inner ? start - e : start + e;

    TCanvas& dc = *canvas.Canvas();
    const bool printer = dc.IsPrinter();
    // The printer always gets fonts, whatever the method.
    const bool outlines = !printer && UsesOutlines();
    // The resolution fonts are made for: the printer's own, otherwise screen pixels, which the
    // canvas's zoom carries onto the surface (as the scale canvas does for its fonts).
    const int caps = printer ? dc.Caps().DpiY : TScaler::ScreenDpiY();
    const int fontDpi = canvas.AspectDPI() > 0 ? canvas.AspectDPI() : caps;
    const TRect bounds = canvas.BoundsRect();

    // Times the drawing so NoteFontDrawing can decide whether later screen drawings switch to
    // outlines.
    QElapsedTimer timer;
    timer.start();
    // Paired with RestoreDC below, so the pens, brushes and fonts set for each character do not
    // stay on the canvas.
    dc.SaveDC();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(TBkMode::Transparent);
    TRenderMan renderer;
    TPolyPolygonData polygons;

    for (const TRTFToken& t : tokens_) {
        const double w = t.Width;
        // half is half the character's angle on the baseline circle, and rho turns the character
        // to the tangent at its middle.
        const double half = w / (2 * q);
        const double rho = [&] {
            const double r = inner ? (s - half) * 180.0 / M_PI - 90 : (s + half) * 180.0 / M_PI + 90;
            return std::abs(r) < 0.1 ? 0.1 : r;
        }();
        const double out = (rho - 90) * M_PI / 180.0;
        const double ux = std::cos(out), uy = std::sin(out);
        // Moves the top-left reference point outward by the ascent, plus half the sagitta q(1 −
        // cos half) of the arc the character covers.
        const double lift = t.Ascent + (1 - std::cos(half)) * q / 2;
        const double baseX = centerX + q * std::cos(s), baseY = centerY + q * std::sin(s);
        const double refX = baseX + lift * ux, refY = baseY + lift * uy;
        // Spacing scales only the step to the next character; the character's own arc, used by the
        // placeholder, stays w/q.
        const double next = inner ? s - k * w / q : s + k * w / q;

        const int devX = canvas.XToDev(refX), devY = canvas.YToDev(refY);
        // A square of 0.75 × (height + width) around the reference point culls characters off the
        // canvas; hidden characters and spaces still advance s.
        const int reach = canvas.LenToDev(0.75 * (t.Height + w));
        const TRect square(devX - reach, devY - reach, devX + reach + 1, devY + reach + 1);
        const bool visible = square.Intersects(bounds);
        const bool space = t.Text.isEmpty() || t.Text.at(0).isSpace();
        if (visible && !space) {
            const QColor color = t.Color.isValid() ? t.Color : QColor(Qt::black);
            // Device size is points × dpi × zoom / 72. For example, 12 pt at 96 dpi and zoom 1
            // gives 16. Outlines use the device resolution rather than the aspect resolution.
            const int devSize =
                MulDiv(t.FontSize, RoundHalfEven(double(outlines ? caps : fontDpi) * canvas.Zoom()), 72);
            if (!printer && devSize < kSmallestCharacter) {
                // A mark where the character goes: readable text needs more than a few units.
                const double own = inner ? s - w / q : s + w / q;
                const double endX = centerX + q * std::cos(own), endY = centerY + q * std::sin(own);
                const double raise = 0.7 * t.Ascent;
                // A closed four-sided mark from the character's baseline start to its end, raised
                // outward by 0.7 of the ascent.
                const QPoint pts[5] = {canvas.PointToDev(baseX, baseY), canvas.PointToDev(endX, endY),
                                       canvas.PointToDev(endX + raise * ux, endY + raise * uy),
                                       canvas.PointToDev(baseX + raise * ux, baseY + raise * uy),
                                       canvas.PointToDev(baseX, baseY)};
                TPen pen;
                pen.Color = color;
                pen.Width = 1;
                dc.SetPen(pen);
                dc.Polyline(pts, 5);
            } else if (outlines) {
                const char32_t character = t.Text.toUcs4().value(0);
                const TKonturList& glyph = GlyphOutline(RTFDrawingFontName(t.FontName), t.Style, t.Charset, character);
                if (glyph.Count() > 0) {
                    const double scale = devSize / kOutlineHeight;
                    const double em = t.FontSize * 25.4 / 72.0;
                    TMatrix m;
                    m.Scale(float(scale), float(scale));
                    // Scales the 1000-unit outline to devSize, moves it down by the ascent in
                    // device units so the reference point is the character's top as with TA_TOP,
                    // turns it by rho, and places it at the reference point.
                    m.Translate(0, float(t.Ascent / em * devSize));
                    m.Rotate(float(rho));
                    m.Translate(float(devX), float(devY));
                    renderer.RenderWithMatrix(glyph, polygons, m);
                    TPen pen;
                    pen.Style = TPenStyle::Clear;
                    dc.SetPen(pen);
                    TBrush brush;
                    brush.Color = color;
                    brush.Style = TBrushStyle::Solid;
                    dc.SetBrush(brush);
                    // Winding fill keeps overlapping contours of one glyph solid.
                    dc.SetPolyFillMode(TPolyFillMode::Winding);
                    polygons.DrawPolygons(dc);
                }
            } else {
                TFont font = dc.Font();
                font.Name = RTFDrawingFontName(t.FontName);
                font.PixelsPerInch = fontDpi;
                font.Height = -devSize;
                font.Bold = t.Style & TRTFToken::Bold;
                font.Italic = t.Style & TRTFToken::Italic;
                font.Underline = t.Style & TRTFToken::Underline;
                font.StrikeOut = t.Style & TRTFToken::StrikeOut;
                font.Color = color;
                font.Charset = t.Charset;
                // The escapement is in tenths of a degree, counted in the opposite sense to rho.
                font.Escapement = RoundHalfEven(-10 * rho);
                dc.SetFont(font);
                // On the printer a size of 0 can reach here, and nothing is drawn.
                if (devSize > 0) dc.ExtTextOut(devX, devY, t.Text, nullptr, nullptr);
            }
        }
        s = next;
    }
    dc.RestoreDC();
    // Only screen drawings by font are timed, so printer and outline drawings never trigger the
    // switch.
    if (!printer && !outlines) NoteFontDrawing(timer.elapsed());
}
