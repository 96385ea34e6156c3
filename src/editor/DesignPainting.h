#pragma once

#include "editor/PrinterMargins.h"

#include <QColor>
#include <QPoint>
#include <vector>

class TCanvas;
class TEtikett;
class TScaleCanvas;

// The layers of the design view around the figures, each drawn onto the view's scale canvas.

// The view's background, "EFFBFB" as a colour reference: the label colour.
QColor DesignBackgroundColor();

// The grid positions along one side of the label: every step millimetres from 0 to the extent,
// both ends included.
std::vector<double> GridPositions(double extent, double step = 5);

// The sheet's description, centred 10 pixels under the label, wrapped into the view's width less
// 30 pixels when it is wider.
void PaintLabelDescription(TScaleCanvas& canvas, const TEtikett& sheet, int clientWidth);

// The 5-millimetre grid, clipped to the label's shape; the clip is removed afterwards.
void PaintGrid(TScaleCanvas& canvas, const TEtikett& sheet, const QColor& color);

// The lines where the printer's margins reach into the label, with a printer symbol at both ends.
void PaintPrinterMargins(TScaleCanvas& canvas, const TEtikett& sheet, const TMarginDistances& distances);
// A printer symbol of about 12 pixels centred on the point.
void PaintPrinterSymbol(TCanvas& canvas, QPoint centre);
