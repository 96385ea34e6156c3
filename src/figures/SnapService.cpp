/*
 * Holds the editor's grid and angle steps as file-level values and snaps millimetre values and
 * device coordinates to the grid. The device snaps convert to millimetres through the scaler, snap
 * there, and convert back.
 */
#include "figures/SnapService.h"

#include "render/TScaler.h"

#include <cmath>

namespace {

double gridStep = 5;
double angleStep = 5;

// Rejects zero, negatives, NaN and infinities, so SnapToStep never divides by zero.
bool Usable(double v) {
    return std::isfinite(v) && v > 0;
}

} // namespace

double GridStep() {
    return gridStep;
}

void SetGridStep(double millimetres) {
    gridStep = Usable(millimetres) ? millimetres : 0.1;
}

double AngleStep() {
    return angleStep;
}

void SetAngleStep(double degrees) {
    angleStep = Usable(degrees) ? degrees : 0.2;
}

double SnapToStep(double value) {
    // nearbyint uses the current rounding mode (to nearest, ties to even, by default): with step
    // 5, 12.5 gives 2.5, rounds to 2 and yields 10.
    const double snapped = std::nearbyint(value / gridStep) * gridStep;
    return std::isfinite(snapped) ? snapped : value;
}

int SnapDeviceX(const TCustomScaler& scaler, int x) {
    const double mm = scaler.DevToX(x);
    const double snapped = SnapToStep(mm);
    return std::isfinite(snapped) ? scaler.XToDev(snapped) : x;
}

int SnapDeviceY(const TCustomScaler& scaler, int y) {
    const double mm = scaler.DevToY(y);
    const double snapped = SnapToStep(mm);
    return std::isfinite(snapped) ? scaler.YToDev(snapped) : y;
}
