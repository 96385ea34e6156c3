#pragma once

#include "figures/TText.h"
#include "figures/TpvRechteck.h"

// The thumbnail's plain text (class byte 7): the stored text as written, without label variables,
// in its font through RotatedTextBox in the unrotated device box (its right edge 2 units further),
// turned by Angle.
class TpvText : public TpvRechteck {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TTextRecord& Text() const { return text_; }

private:
    TTextRecord text_;
};
