#pragma once

class TEtikett;

// The printer's non-printable margins, in millimetres from the page edges.
struct TPrinterMargins {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// How far those margins reach into the labels, in millimetres: Left and Top from the label's
// left and top edges (positive: into the label), Right and Bottom from its right and bottom edges
// (negative: into the label).
struct TMarginDistances {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TMarginDistances&) const = default;
};

// The distances for the sheet; for a sheet shown turned they are turned with it.
TMarginDistances ComputeMarginDistances(const TEtikett& sheet, const TPrinterMargins& printer);
// The distances of the sheet turned by a quarter: each new value comes from the unturned ones.
TMarginDistances TurnMarginDistances(const TMarginDistances& d);

// Distances this small are no margin worth showing.
constexpr double kMarginShowLimit = 0.12;
