#pragma once

#include <QString>

class QWidget;

// Saves and restores a top-level window's placement in a settings section ("MDIFrame",
// "DlgSelGrafik"), fitted into the available area of the window's screen. The rules are those of
// base/WindowPlacement.h; a full-screen window counts as maximized.
void SaveWindowPlacement(QWidget* window, const QString& section);
void RestoreWindowPlacement(QWidget* window, const QString& section);
