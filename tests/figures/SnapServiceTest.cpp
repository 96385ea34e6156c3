/*
 * Checks the global snapping steps. SnapToStep rounds to the nearest multiple of the grid step,
 * and ties go to the even multiple. A zero or NaN step falls back to a finest default, and a value
 * too large to snap comes back unchanged.
 */
#include "figures/SnapService.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Reads both global steps when built and writes them back when destroyed, so steps a test sets,
// even one that fails, never reach later tests.
struct GridStepGuard {
    double grid = GridStep(), angle = AngleStep();
    ~GridStepGuard() {
        SetGridStep(grid);
        SetAngleStep(angle);
    }
};

TEST(SnapService, SnapsToTheNearestMultipleWithHalvesToEven) {
    GridStepGuard guard;
    SetGridStep(1);
    struct Case {
        double value, snapped;
    } const cases[] = {{2.4, 2}, {2.6, 3}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SnapToStep(c.value), c.snapped) << c.value;
    SetGridStep(5);
    EXPECT_DOUBLE_EQ(SnapToStep(12.4), 10);
    EXPECT_DOUBLE_EQ(SnapToStep(12.6), 15);
}

TEST(SnapService, AZeroStepIsTheFinestStep) {
    GridStepGuard guard;
    SetGridStep(0);
    EXPECT_DOUBLE_EQ(GridStep(), 0.1);
    EXPECT_NEAR(SnapToStep(1.234), 1.2, 1e-12);
    SetAngleStep(0);
    EXPECT_DOUBLE_EQ(AngleStep(), 0.2);
    SetGridStep(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(GridStep(), 0.1);
}

TEST(SnapService, AValueThatCannotBeSnappedStaysAsItIs) {
    GridStepGuard guard;
    SetGridStep(1e-300);
    EXPECT_DOUBLE_EQ(SnapToStep(1e300), 1e300);
}

} // namespace
