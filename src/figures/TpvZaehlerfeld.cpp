/*
 * Reads the counter fields after the rich-text record; drawing is inherited.
 */
#include "figures/TpvZaehlerfeld.h"

void TpvZaehlerfeld::ReadFields(TThumbnailRecordReader& reader) {
    TpvRTFText::ReadFields(reader);
    counter_.Read(reader.Stream());
}
