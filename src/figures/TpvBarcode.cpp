/*
 * Reads the barcode settings after the rectangle record; each draw builds a fresh engine, applies
 * the settings, then places it by the figure's centre, size and angle.
 */
#include "figures/TpvBarcode.h"

#include "barcode/TQDBarcode.h"
#include "render/TScaleCanvas.h"

void TpvBarcode::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    barcode_.Read(reader.Stream());
}

void TpvBarcode::Draw(TScaleCanvas& canvas) const {
    TQDBarcode engine;
    barcode_.ApplyTo(engine);
    engine.SetCenterX(float(CenterX()));
    engine.SetCenterY(float(CenterY()));
    engine.SetWidth(float(Width()));
    engine.SetHeight(float(Height()));
    engine.SetAngle(float(Angle()));
    engine.Draw(canvas);
}
