#pragma once

#include "figures/TRTFText.h"
#include "figures/TpvRechteck.h"

// The thumbnail's rich text (class byte 14): the frame with its corners, then the text drawn by
// the RTF drawer into the box less the margins.
class TpvRTFText : public TpvRechteck {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TRTFTextRecord& Text() const { return text_; }

private:
    TRTFTextRecord text_;
};
