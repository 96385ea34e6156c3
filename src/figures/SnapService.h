#pragma once

class TCustomScaler;

// The program-wide grid the editor snaps to: sizes and positions to GridStep millimetres, angles
// of the rotation handle to AngleStep degrees. Both start at 5; the main window sets the grid step
// from its grid-width button.
double GridStep();
// A step of 0 (or less, or not finite) becomes 0.1 mm.
void SetGridStep(double millimetres);
double AngleStep();
// A step of 0 (or less, or not finite) becomes 0.2 degrees.
void SetAngleStep(double degrees);

// The value taken to the nearest multiple of GridStep (halves to the even multiple); the value
// itself when that cannot be computed.
double SnapToStep(double value);
// A device coordinate snapped in millimetres and converted back; unchanged when that fails.
int SnapDeviceX(const TCustomScaler& scaler, int x);
int SnapDeviceY(const TCustomScaler& scaler, int y);
