#pragma once

#include <QString>

// The user's calibration of the printer: how far the print is moved, in millimetres (positive X to
// the right, positive Y downward). Kept in the settings, section "Drucker", keys "OffsetX" and
// "OffsetY".
class TDruckPositionData {
public:
    // Reads the values from the settings.
    TDruckPositionData();
    TDruckPositionData(double offsetX, double offsetY) : OffsetX(offsetX), OffsetY(offsetY) {}

    void Load();
    void Save() const;

    // "1,5 mm to left", "no offset", ... with the user's decimal separator.
    QString HorizontalText() const;
    QString VerticalText() const;

    double OffsetX = 0;
    double OffsetY = 0;
};
