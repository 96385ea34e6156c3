/*
 * Translates between a widget's Qt window state and geometry and the WindowPlacement record that
 * the base save and restore functions keep in settings.
 */
#include "controls/WindowPlacementWidget.h"

#include "base/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// These are the states a placement decides; any other state bits of the window are kept on
// restore.
constexpr Qt::WindowStates kShowStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

WindowPlacement CurrentPlacement(const QWidget* window) {
    const Qt::WindowStates s = window->windowState();
    WindowShowState state = WindowShowState::Normal;
    // Maximized is tested first, so a window flagged both minimized and maximized saves as
    // maximized.
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        state = WindowShowState::Maximized;
    else if (s & Qt::WindowMinimized)
        state = WindowShowState::Minimized;
    // Position with the frame, size without it: what move() and resize() take back.
    return {state, QRect(window->pos(), window->size())};
}

} // namespace

void SaveWindowPlacement(QWidget* window, const QString& section) {
    if (window) SaveWindowPlacement(CurrentPlacement(window), section);
}

void RestoreWindowPlacement(QWidget* window, const QString& section) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen, the area is an empty rectangle.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const WindowPlacement p = RestoreWindowPlacement(CurrentPlacement(window), area, section);
    const Qt::WindowStates others = window->windowState() & ~kShowStates;
    switch (p.state) {
    case WindowShowState::Normal:
        // The show state is cleared before resize and move, so the saved bounds apply to the
        // normal window; the other two states leave the bounds untouched.
        window->setWindowState(others);
        window->resize(p.bounds.size());
        window->move(p.bounds.topLeft());
        break;
    case WindowShowState::Minimized:
        window->setWindowState(others | Qt::WindowMinimized);
        break;
    case WindowShowState::Maximized:
        window->setWindowState(others | Qt::WindowMaximized);
        break;
    }
}
