// RTF text of rich-text figures is untrusted: any bytes must parse or raise the parse error, never
// crash, hang or read past the end, and the group events must stay consistent with the nesting.
// The drawers read the same bytes into tokens, lay them out and draw them in a box and along a
// circle.
#include "render/TBmpScaleCanvas.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFDrawer.h"
#include "richtext/TRTFEllipseDrawer.h"
#include "richtext/TRTFParser.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckParser(const QByteArrayView bytes, size_t size) {
    TRTFParser parser;
    int depth = 0;
    qsizetype characters = 0;
    parser.OnText = [&](TRTFParser&, const QString& text) {
        if (text.isEmpty()) std::abort();
        characters += text.size();
    };
    parser.OnControlWord = [&](TRTFParser&, const QString& word, bool hasParameter, int parameter) {
        if (word.isEmpty() || word != word.toLower() || (!hasParameter && parameter != 0)) std::abort();
    };
    parser.OnGroup = [&](TRTFParser& sender) {
        const int now = sender.Depth();
        if ((now != depth + 1 && now != depth - 1) || now < 0 || now > TRTFParser::kMaxDepth) std::abort();
        depth = now;
    };
    try {
        parser.Parse(bytes);
        if (depth != 0) std::abort();
    } catch (const RTFParseException&) {
    }
    // Every character comes from at least one input byte.
    if (characters > qsizetype(size)) std::abort();
}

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckParser(bytes, size);
    // Label files keep the RTF as text whose characters are the bytes.
    CheckDrawers(QString::fromLatin1(bytes), size);
    return 0;
}
