/*
 * Measures how far the printer's unprintable margins reach into the outer labels of a sheet,
 * turning the result for sheets shown turned.
 */
#include "editor/PrinterMargins.h"

#include "document/TEtikett.h"

TMarginDistances ComputeMarginDistances(const TEtikett& sheet, const TPrinterMargins& printer) {
    const double columns = sheet.CountX(), rows = sheet.CountY();
    TMarginDistances d;
    d.Left = printer.Left - sheet.MarginLeft();
    d.Top = printer.Top - sheet.MarginTop();
    // Page width, minus the printer's right margin, minus the right edge of the last column. For
    // example, a 210 mm page, a 5 mm printer margin and 3 labels of 60 mm with a 10 mm margin and
    // 5 mm gaps give 210 - 5 - (180 + 10 + 10) = -5, so the margin reaches 5 mm into the label.
    d.Right = sheet.PageWidth() - printer.Right -
              (columns * sheet.LabelWidth() + sheet.MarginLeft() + (columns - 1) * sheet.GapX());
    d.Bottom = sheet.PageHeight() - printer.Bottom -
               (rows * sheet.LabelHeight() + sheet.MarginTop() + (rows - 1) * sheet.GapY());
    return sheet.ShowTurned() ? TurnMarginDistances(d) : d;
}

TMarginDistances TurnMarginDistances(const TMarginDistances& d) {
    // Each turned value comes from a neighbouring side, with the sign flipped where a right or
    // bottom distance becomes a left or top one.
    return {.Left = -d.Bottom, .Top = d.Left, .Right = -d.Top, .Bottom = d.Right};
}
