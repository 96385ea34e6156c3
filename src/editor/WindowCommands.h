#pragma once

class QMdiArea;
class QWidget;

// The Window and Help menus' work that needs no document.

// The document windows as full-width rows, one below the other.
void TileOneBelowAnother(QMdiArea& area);
// The document windows as full-height columns, side by side.
void TileSideBySide(QMdiArea& area);
// Opens the manual of the current language (else the English one, else the German one) in the
// desktop's web browser; raises AppError when none is installed or nothing can show it.
void OpenManual();
void ShowAbout(QWidget* window);
