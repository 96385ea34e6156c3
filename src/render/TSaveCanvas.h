#pragma once

#include "platform/TCanvas.h"

#include <vector>

// Saves and restores a canvas's font, pen, brush and copy mode around code that changes them.
// One instance serves the whole program; a second Save for the same canvas is ignored.
class TSaveCanvas {
public:
    static TSaveCanvas& Instance();

    void Save(TCanvas* canvas);
    // Restores the most recent entry for the canvas and removes it (none: nothing happens).
    void Restore(TCanvas* canvas);
    // Drops entries of a canvas that goes away without Restore.
    void Forget(TCanvas* canvas);
    int Count() const { return int(entries_.size()); }

private:
    struct Entry {
        TCanvas* canvas;
        TFont font;
        TPen pen;
        TBrush brush;
        TCopyMode copyMode;
    };
    std::vector<Entry> entries_;
};
