// The fill block inside figure records is untrusted: any bytes must either fail with EStreamError
// or load a fill that saves to a block which loads back to the same bytes, and that draws without
// harm whatever its numbers are.
#include "platform/TValueStream.h"
#include "render/TFillData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TValueStream in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TFillData fill;
    try {
        fill.LoadFromStream(in);
    } catch (const EStreamError&) {
        return 0;
    }

    TValueStream out;
    fill.SaveToStream(out);
    TValueStream again(out.Data());
    TFillData reloaded;
    reloaded.LoadFromStream(again); // must not throw: we wrote it
    TValueStream out2;
    reloaded.SaveToStream(out2);
    if (out2.Data() != out.Data() || !again.AtEnd() || !(reloaded == fill)) std::abort();

    for (int i = -1; i < 300; i += 37)
        fill.Palette().GetColor(i);
    fill.RenderGradient(QSize(24, 16), 1);
    fill.ScreenRaster(QSize(7, 40));
    return 0;
}
