#pragma once

#include <memory>

class TFigure;

// Plain texts and texts on a circle read from a file continue as rich texts: the same box,
// alignment and circle, the text in the plain figure's font. Anything else passes unchanged.
std::unique_ptr<TFigure> UpgradePlainText(std::unique_ptr<TFigure> legacy);
std::unique_ptr<TFigure> UpgradeCircleText(std::unique_ptr<TFigure> legacy);
