#pragma once

// What a figure knows of the document window that owns its design. Figures load, draw and print
// without any window; the window (or a headless document) implements this interface.
class TFigureHost {
public:
    virtual ~TFigureHost() = default;
};
