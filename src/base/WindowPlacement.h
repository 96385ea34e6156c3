#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// A window's placement as the settings keep it: "WindowState" (0 normal, 1 minimized,
// 2 maximized) and, for a window that is not maximized, "Left", "Top", "Width" and "Height" in
// screen pixels. The widget side lives in controls/WindowPlacementWidget.h.
enum class WindowShowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct WindowPlacement {
    WindowShowState state = WindowShowState::Normal;
    QRect bounds;
};

void SaveWindowPlacement(const WindowPlacement& placement, const QString& section);

// The stored placement, with `current` for what is not stored. A normal window is fitted into
// the screen: no larger than it, moved back when it reaches over the right or bottom edge, and
// never above or left of it. A minimized or maximized window keeps the current bounds.
WindowPlacement RestoreWindowPlacement(const WindowPlacement& current, const QSize& screen, const QString& section);
// The same for a screen area that does not start at 0,0 (the available area of a screen).
WindowPlacement RestoreWindowPlacement(const WindowPlacement& current, const QRect& screen, const QString& section);
