#pragma once

#include "figures/TZaehlerfeld.h"
#include "figures/TpvRTFText.h"

// The thumbnail's counter (class byte 25): drawn as its stored text, which the counter keeps in
// step with its number.
class TpvZaehlerfeld : public TpvRTFText {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;

private:
    TZaehlerfeldRecord counter_;
};
