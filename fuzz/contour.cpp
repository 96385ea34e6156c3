// The raw contour list of symbol figures is untrusted: any bytes must either fail with
// EStreamError or load a list that saves to bytes which load back to the same list, and that
// renders and hit-tests without harm whatever its numbers are.
#include "platform/TValueStream.h"
#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"
#include "shapes/TRenderMan.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TValueStream in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TKonturList list;
    try {
        list.LoadFromStream(in);
    } catch (const EStreamError&) {
        return 0;
    }

    TValueStream out;
    list.SaveToStream(out);
    TValueStream again(out.Data());
    TKonturList reloaded;
    reloaded.LoadFromStream(again); // must not throw: we wrote it
    TValueStream out2;
    reloaded.SaveToStream(out2);
    if (out2.Data() != out.Data() || !again.AtEnd()) std::abort();

    list.Normalize();
    TRenderMan render;
    render.CenterX = 32, render.CenterY = 32, render.Width = 64, render.Height = 48, render.Angle = 30;
    TPolyPolygonData polygons;
    render.Render(list, polygons);
    polygons.Bounds();
    polygons.HitTest(30, 30, 2, true);
    return 0;
}
