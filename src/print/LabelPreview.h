#pragma once

#include "print/TPrintChoices.h"

#include <QPicture>
#include <QSize>
#include <functional>
#include <vector>

class TLabelDocument;

// The sheets a label-sheet print would produce, as pictures at screen resolution (zoom 1): the
// page with its frame, each label's background, figures (clipped as the print clips them) and
// outline. Counters and label numbers are back to their earlier values afterwards.
struct TPreviewPages {
    std::vector<QPicture> Pages;
    // One page in device units (the pictures' extent) and their resolution.
    QSize PageSize;
    int Dpi = 96;
    // Generation ended early because pageDone asked so.
    bool Stopped = false;
};

// pageDone(n) is called after page n (from 1) is complete and another one would begin; returning
// false stops the generation there (the preview window's "Show now").
TPreviewPages GeneratePreviewPages(const TLabelDocument& document, const TSheetPrintChoices& choices,
                                   const std::function<bool(int pageDone)>& pageDone = {});
