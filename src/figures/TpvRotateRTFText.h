#pragma once

#include "figures/TRotateRTFText.h"
#include "figures/TpvRTFText.h"

// The thumbnail's circle text (class byte 15): the text along the circle, no frame.
class TpvRotateRTFText : public TpvRTFText {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

private:
    TRotateRTFTextRecord circle_;
};
