#pragma once

// Installs the content dialogs of every figure class that has one (the label designer calls it
// once at start-up).
void RegisterFigureDialogs();
