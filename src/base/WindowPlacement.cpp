/*
 * Saves a window's show state to a settings section and, unless the window is maximized, its
 * bounds too, then restores them fitted into a screen area. The QSize overload calls the QRect one
 * with an area starting at 0,0. Restoring starts from the current placement and takes the stored
 * state only when it names a state. Only a normal window reads the stored bounds, with the current
 * bounds as defaults, and is then clamped to the screen.
 */
#include "base/WindowPlacement.h"

#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"

#include <algorithm>

void SaveWindowPlacement(const WindowPlacement& placement, const QString& section) {
    TQDRegIniFile& s = Settings();
    s.WriteInteger(section, SettingsKeys::kWindowState, int(placement.state));
    // The stored bounds stay as they were, so a later normal restore gets the size the window last
    // had while it was not maximized.
    if (placement.state == WindowShowState::Maximized) return;
    s.WriteInteger(section, SettingsKeys::kWindowLeft, placement.bounds.left());
    s.WriteInteger(section, SettingsKeys::kWindowTop, placement.bounds.top());
    s.WriteInteger(section, SettingsKeys::kWindowWidth, placement.bounds.width());
    s.WriteInteger(section, SettingsKeys::kWindowHeight, placement.bounds.height());
}

WindowPlacement RestoreWindowPlacement(const WindowPlacement& current, const QSize& screen, const QString& section) {
    return RestoreWindowPlacement(current, QRect(QPoint(0, 0), screen), section);
}

WindowPlacement RestoreWindowPlacement(const WindowPlacement& current, const QRect& screen, const QString& section) {
    const TQDRegIniFile& s = Settings();
    WindowPlacement result = current;
    const int state = s.ReadInteger(section, SettingsKeys::kWindowState, int(current.state));
    // A number that names no state leaves the window as it is.
    if (state >= int(WindowShowState::Normal) && state <= int(WindowShowState::Maximized))
        result.state = WindowShowState(state);
    // Minimized and maximized windows return here with the current bounds untouched.
    if (result.state != WindowShowState::Normal) return result;

    int left = s.ReadInteger(section, SettingsKeys::kWindowLeft, current.bounds.left());
    int top = s.ReadInteger(section, SettingsKeys::kWindowTop, current.bounds.top());
    int width = s.ReadInteger(section, SettingsKeys::kWindowWidth, current.bounds.width());
    int height = s.ReadInteger(section, SettingsKeys::kWindowHeight, current.bounds.height());
    // An empty or negative size would hide the window for good.
    if (width <= 0) width = current.bounds.width();
    if (height <= 0) height = current.bounds.height();

    // An empty area means there is no screen to fit into, so the stored bounds are used as they
    // are.
    if (screen.isEmpty()) {
        result.bounds = QRect(left, top, width, height);
        return result;
    }
    // 64-bit sums: the stored numbers may be anything.
    const qint64 screenRight = qint64(screen.left()) + screen.width();
    const qint64 screenBottom = qint64(screen.top()) + screen.height();
    width = std::min(width, screen.width());
    height = std::min(height, screen.height());
    // The width was already cut to the screen, so moving back cannot push the window past the left
    // edge. For example, on a 1920-wide screen, left 1800 with width 400 gives 2200 ≥ 1920, so
    // left becomes 1520.
    if (qint64(left) + width >= screenRight) left = int(screenRight - width);
    if (qint64(top) + height >= screenBottom) top = int(screenBottom - height);
    // Applied last, so a window stored at left −50 starts at the screen's left edge.
    left = std::max(left, screen.left());
    top = std::max(top, screen.top());
    result.bounds = QRect(left, top, width, height);
    return result;
}
