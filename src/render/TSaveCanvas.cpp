/*
 * Holds, in one shared instance, the font, pen, brush and copy mode of each saved canvas so they
 * can be put back later. Each canvas has at most one entry; Restore puts the state back and
 * removes the entry, and Forget removes it without restoring.
 */
#include "render/TSaveCanvas.h"

#include <algorithm>

TSaveCanvas& TSaveCanvas::Instance() {
    static TSaveCanvas instance;
    return instance;
}

void TSaveCanvas::Save(TCanvas* canvas) {
    if (!canvas) return;
    // A second Save of a canvas that is already held is ignored, so the first saved state wins.
    if (std::any_of(entries_.begin(), entries_.end(), [canvas](const Entry& e) { return e.canvas == canvas; })) return;
    entries_.push_back({canvas, canvas->Font(), canvas->Pen(), canvas->Brush(), canvas->CopyMode()});
}

void TSaveCanvas::Restore(TCanvas* canvas) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->canvas != canvas) continue;
        canvas->SetFont(it->font);
        canvas->SetPen(it->pen);
        canvas->SetBrush(it->brush);
        canvas->SetCopyMode(it->copyMode);
        // std::next(it).base() is the forward iterator to the matched entry.
        entries_.erase(std::next(it).base());
        return;
    }
}

void TSaveCanvas::Forget(TCanvas* canvas) {
    std::erase_if(entries_, [canvas](const Entry& e) { return e.canvas == canvas; });
}
