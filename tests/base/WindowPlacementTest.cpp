/*
 * Checks saving and restoring a window's state and bounds under a named settings section, using
 * the values WindowState, Left, Top, Width and Height. RestoreWindowPlacement takes any missing or
 * unusable value from the current placement. It keeps the current bounds for a stored maximized
 * (2) or minimized (1) state, and otherwise shrinks and shifts the stored rectangle until it lies
 * on the given screen. SaveWindowPlacement writes all five values for a normal window but only the
 * state for a maximized one.
 */
#include "base/WindowPlacement.h"
#include "base/TQDRegIniFile.h"

#include "common/TestSupport.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    // Gives each test its own settings for the length of the test.
    ScopedSettingsFolder settings_;
};

TEST_F(WindowPlacementTest, RestoreFitsTheStoredPlacementIntoTheScreen) {
    // The placement the window has now, which fills in whatever the stored values leave out.
    const WindowPlacement current{WindowShowState::Normal, QRect(10, 20, 300, 200)};
    struct Case {
        const char* what;
        const char* stored; // "state left top width height", "-" for a missing value
        QRect screen;
        WindowShowState state;
        QRect bounds;
    } cases[] = {
        {"too large", "0 100 50 2000 1500", QRect(0, 0, 1280, 1024), WindowShowState::Normal, QRect(0, 0, 1280, 1024)},
        {"maximized", "2 5 5 2000 1500", QRect(0, 0, 1280, 1024), WindowShowState::Maximized, current.bounds},
        {"minimized", "1 5 5 100 100", QRect(0, 0, 1280, 1024), WindowShowState::Minimized, current.bounds},
        {"nothing stored", "- - - - -", QRect(0, 0, 1280, 1024), WindowShowState::Normal, current.bounds},
        {"fits", "0 100 50 400 300", QRect(0, 0, 1280, 1024), WindowShowState::Normal, QRect(100, 50, 400, 300)},
        {"over the right and bottom edge", "0 1100 900 400 300", QRect(0, 0, 1280, 1024), WindowShowState::Normal,
         QRect(880, 724, 400, 300)},
        {"left of and above the screen", "0 -50 -3 400 300", QRect(0, 0, 1280, 1024), WindowShowState::Normal,
         QRect(0, 0, 400, 300)},
        {"only the position stored", "- 40 30 - -", QRect(0, 0, 1280, 1024), WindowShowState::Normal,
         QRect(40, 30, 300, 200)},
        {"unknown state, no size", "7 40 30 -9 0", QRect(0, 0, 1280, 1024), WindowShowState::Normal,
         QRect(40, 30, 300, 200)},
        {"extreme numbers", "0 2147483647 -2147483648 2147483647 5", QRect(0, 0, 1280, 1024), WindowShowState::Normal,
         QRect(0, 0, 1280, 5)},
        {"second screen", "0 100 50 400 300", QRect(1280, 0, 1920, 1080), WindowShowState::Normal,
         QRect(1280, 50, 400, 300)},
    };
    const char* names[] = {"WindowState", "Left", "Top", "Width", "Height"};
    for (const Case& c : cases) {
        // Starts each case from an empty section so only that case's values are read.
        Settings().EraseSection("MDIFrame");
        const QStringList stored = QString(c.stored).split(u' ');
        for (int i = 0; i < 5; ++i)
            if (stored[i] != u"-") Settings().WriteString("MDIFrame", names[i], stored[i]);
        // Trace of the edge case: 1100 + 400 passes 1280, so left becomes 880; 900 + 300 passes
        // 1024, so top becomes 724. The size is kept. Sizes larger than the screen are cut to it;
        // an unknown state reads as Normal, and a width or height of zero or less falls back to
        // 300 x 200.
        const WindowPlacement p = RestoreWindowPlacement(current, c.screen, "MDIFrame");
        EXPECT_EQ(p.state, c.state) << c.what;
        EXPECT_EQ(p.bounds, c.bounds) << c.what;
    }
}

TEST_F(WindowPlacementTest, SaveWritesBoundsUnlessMaximized) {
    SaveWindowPlacement({WindowShowState::Normal, QRect(-4, 8, 640, 480)}, "DlgSelGrafik");
    const WindowPlacement back =
        RestoreWindowPlacement({WindowShowState::Maximized, QRect()}, QSize(1280, 1024), "DlgSelGrafik");
    EXPECT_EQ(back.state, WindowShowState::Normal);
    EXPECT_EQ(back.bounds, QRect(0, 8, 640, 480));
    EXPECT_EQ(Settings().ReadInteger("DlgSelGrafik", "Left", 0), -4);

    Settings().EraseSection("MDIFrame");
    SaveWindowPlacement({WindowShowState::Maximized, QRect(1, 2, 3, 4)}, "MDIFrame");
    // Only the state is written, so the rectangle 1,2,3,4 is not stored.
    EXPECT_EQ(Settings().ReadValueNames("MDIFrame"), QStringList{"WindowState"});
    EXPECT_EQ(Settings().ReadInteger("MDIFrame", "WindowState", -1), 2);
}

} // namespace
