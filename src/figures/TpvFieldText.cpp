/*
 * Reads the text record, then the field record, only to keep the stream in step.
 */
#include "figures/TpvFieldText.h"

void TpvFieldText::ReadFields(TThumbnailRecordReader& reader) {
    TpvText::ReadFields(reader);
    field_.Read(reader.Stream());
}
