#pragma once

#include "platform/TSvgCanvas.h"
#include "render/TScaleCanvas.h"

#include <QByteArray>
#include <QString>

class TQDBarcode;

// A barcode symbol on its own, as the command-line tool and the benchmarks write it.

// The element-width pattern of the engine's current text as 1 (bar) and 0 (space), one character
// per unit, without quiet zones; empty when the text cannot be encoded.
QString BarcodeModules(TQDBarcode& engine);

// The engine's symbol (quiet zones included, with a margin of one millimetre) drawn at the
// resolution, encoded as "png" or "svg". The engine keeps its settings; its unit follows its printer
// resolution, so the picture's dots and the printer's dots coincide when both are the same.
// Raises AppError for another format, and for a PNG picture of more than kMaxBarcodePicturePixels
// (SVG pictures grow with the number of bars, not the resolution).
inline constexpr qint64 kMaxBarcodePicturePixels = 50'000'000;
QByteArray BarcodePicture(TQDBarcode& engine, double dpi, const QString& format);

// SVG pictures of many symbols in turn at one resolution, as BarcodePicture draws them. The fonts
// the canvas resolved for one symbol's text serve the next.
class TBarcodeSvgWriter {
public:
    explicit TBarcodeSvgWriter(double dpi);
    QByteArray Picture(TQDBarcode& engine);

private:
    double dpi_;
    TSvgCanvas svg_;
    TScaleCanvas canvas_;
};
