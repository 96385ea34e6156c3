#include "figures/TpvZaehlerfeld.h"

void TpvZaehlerfeld::ReadFields(TpvRecordReader& reader) {
    TpvRTFText::ReadFields(reader);
    counter_.Read(reader.Stream());
}
