#pragma once

#include <cstdint>
#include <functional>

class TFigure;

// The dialogs that edit a figure's content (its text, field, symbol, counter ...). The label
// designer installs one per figure class at start-up; the dialog knows the class it edits and
// works through its public interface. Without one (command-line tool, tests) the edit is refused.
using FigureDialog = std::function<bool(TFigure& figure)>;

// Installs the dialog of a class byte; an empty function removes it.
void SetFigureDialog(uint8_t classByte, FigureDialog dialog);
bool HasFigureDialog(uint8_t classByte);
// Runs the dialog of the figure's class: true when the user confirmed (the figure has then
// taken the values), false when cancelled or when no dialog is installed.
bool RunFigureDialog(TFigure& figure);
