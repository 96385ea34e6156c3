#pragma once

class QMdiArea;
class QWidget;

// The Window and Help menus' work that needs no document.

// The document windows as full-width rows, one below the other.
void TileOneBelowAnother(QMdiArea& area);
// The document windows as full-height columns, side by side.
void TileSideBySide(QMdiArea& area);
// Opens the manual of the current language (then the German one, then one named after the
// program) in the desktop's viewer; raises AppError when there is none or no viewer.
void OpenManual();
void ShowAbout(QWidget* window);
