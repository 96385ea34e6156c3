#pragma once

#include "figures/TRotateText.h"
#include "figures/TpvText.h"

// The thumbnail's text on a circle (class byte 10): the stored text along the circle inscribed in
// the square of side min(Width, Height) about the centre.
class TpvRotateText : public TpvText {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TRotateTextRecord& Circle() const { return circle_; }

private:
    TRotateTextRecord circle_;
};
