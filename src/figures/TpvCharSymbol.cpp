/*
 * Reads the contours after the rectangle record; TRenderMan fits them into the turned device box,
 * the polygons are filled as one region, then each is stroked.
 */
#include "figures/TpvCharSymbol.h"

#include "render/TScaleCanvas.h"
#include "shapes/TPolyPolygonData.h"
#include "shapes/TRenderMan.h"

void TpvCharSymbol::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    symbol_.Read(reader.Stream());
}

void TpvCharSymbol::Draw(TScaleCanvas& canvas) const {
    TRenderMan render;
    // The renderer works in device units, so centre and size are converted first; the angle passes
    // unchanged.
    render.CenterX = float(canvas.XToDev(CenterX()));
    render.CenterY = float(canvas.YToDev(CenterY()));
    render.Width = float(canvas.LenToDevX(Width()));
    render.Height = float(canvas.LenToDevY(Height()));
    render.Angle = float(Angle());
    TPolyPolygonData polygons;
    render.Render(symbol_.Contours, polygons);
    if (polygons.PolygonCount() == 0) return;
    Rect().Fill.FillRegion(*canvas.Canvas(), polygons.CreateRegion());
    const QPoint* p = polygons.Points();
    // Polygons lie back to back in one point array: counts {4, 3} stroke points 0 to 3, then 4 to
    // 6.
    for (int i = 0; i < polygons.PolygonCount(); ++i) {
        StrokeWithPen(canvas, p, polygons.Counts()[i]);
        p += polygons.Counts()[i];
    }
}
