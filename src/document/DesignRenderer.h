#pragma once

#include <QImage>
#include <QString>

class TLabelDocument;
class TScaleCanvas;

// One design's label as the design view shows it: the label background with its shadow, the
// figures in list order (each clipped to the special area it lies in), and the outline on top.
void RenderDesign(const TLabelDocument& document, int design, TScaleCanvas& canvas);

// Renders a design at a resolution into a picture, or into a PDF or SVG file (by the extension
// of the file name: .png, .pdf, .svg). Raises AppError when the file cannot be written.
QImage RenderDesignImage(const TLabelDocument& document, int design, double dpi);
void RenderDesignToFile(const TLabelDocument& document, int design, double dpi, const QString& fileName);

class TEinzelEtikett;
// The selected figures of a design as a picture at the resolution, white around them (the
// clipboard's picture beside the figure data); a null image without a selection.
QImage RenderSelectionImage(const TEinzelEtikett& design, double dpi);
