#pragma once

#include "figures/TBarcode.h"
#include "figures/TpvRechteck.h"

// The thumbnail's barcode (class byte 19, the rectangle's record and the barcode fields of either
// layout): the symbol a barcode engine draws from the stored settings in the box, turned by Angle.
class TpvBarcode : public TpvRechteck {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TBarcodeRecord& Barcode() const { return barcode_; }

private:
    TBarcodeRecord barcode_;
};
