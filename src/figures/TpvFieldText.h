#pragma once

#include "figures/TFieldText.h"
#include "figures/TpvText.h"

// The thumbnail's field text (class byte 12): read to stay in step, nothing drawn (the thumbnail
// has no field list).
class TpvFieldText : public TpvText {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas&) const override {}

private:
    TFieldTextRecord field_;
};
