// The drawers read untrusted RTF into tokens, lay them out and draw them in a box and along a
// circle: no crash, tokens in proportion to the input, and every line a valid range of tokens.
#include "render/TBmpScaleCanvas.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFDrawer.h"
#include "richtext/TRTFEllipseDrawer.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Measuring and drawing cost grows with the text; a few kilobytes reach every state of the
// reader (the seeds are below this) and keep each run short.
constexpr size_t kMaxInput = 8 * 1024;

// Tokens stay proportional to the input, and every line is a valid range of them.
void CheckDrawers(const QString& rtf, size_t size) {
    auto lookup = [](const QString& name, QString& value) {
        if (name.size() % 2) return false;
        value = name + QStringLiteral(" a-b ") + name;
        return true;
    };
    TBmpScaleCanvas bitmap(48, 48);
    bitmap.Init(TScaler::InitScreen);

    TRTFDrawer drawer;
    try {
        drawer.LoadRTF(rtf);
    } catch (const RTFParseException&) {
    }
    if (drawer.Tokens().size() > 4 * size + 4) std::abort();
    drawer.ResolveFields(lookup);
    for (const double width : {0.0, 3.0, 40.0}) {
        drawer.Layout(width);
        const int n = int(drawer.Tokens().size());
        for (const TRTFLine& line : drawer.Lines())
            if (line.First < 0 || line.Last >= n || line.First > line.Last) std::abort();
    }
    TRect out;
    drawer.DrawInRect(bitmap, 3, out, 1, 30, 10, 12, 6, 6);
    drawer.DrawCell(bitmap, out, 0, 10, 5, 6, 6);
    drawer.RotatedBounds(bitmap, out, 45, 10, 12, 6, 6);

    TRTFEllipseDrawer circle;
    try {
        circle.LoadRTF(rtf);
    } catch (const RTFParseException&) {
    }
    TRTFArc arc;
    for (const bool inner : {false, true}) {
        circle.DrawOnArc(bitmap, inner, arc, 1, 1.2, 15, 6, 6, 6);
        TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Outline);
        circle.DrawOnArc(bitmap, inner, arc, 2, 0.8, -30, 5, 6, 6);
        TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Automatic);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    // Label files keep the RTF as text whose characters are the bytes.
    CheckDrawers(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)), size);
    return 0;
}
