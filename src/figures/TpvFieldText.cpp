#include "figures/TpvFieldText.h"

void TpvFieldText::ReadFields(TpvRecordReader& reader) {
    TpvText::ReadFields(reader);
    field_.Read(reader.Stream());
}
