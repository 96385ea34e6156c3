// Placeable metafiles through the shared metafile checks.
#include "MetaFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzMetaFile<TQDWMF>(data, size);
}
