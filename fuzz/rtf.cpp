// RTF text of rich-text figures is untrusted: any bytes must parse or raise the parse error, never
// crash, hang or read past the end, and the group events must stay consistent with the nesting.
// Tokenizing alone is cheap, so this target searches fast; fuzz_rtfdraw lays the text out and
// draws it.
#include "richtext/RTFParseException.h"
#include "richtext/TRTFParser.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The tokenizer is linear in its input; longer inputs only slow the search down.
constexpr size_t kMaxInput = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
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
    return 0;
}
