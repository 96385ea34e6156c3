// RTF of rich-text figures is untrusted: any bytes must load into a text document without harm,
// what loaded must save as pure ASCII, and saving what was saved must not change it.
#include "richtext/RTFDocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Loading into a text document costs far more per byte than tokenizing; the seeds are below this.
constexpr size_t kMaxInput = 16 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    ReadRTFInto(rtf, document);
    const QString written = WriteRTF(document);
    for (const QChar c : written)
        if (c.unicode() >= 0x80) std::abort();

    QTextDocument again;
    if (!ReadRTFInto(written, again)) std::abort();
    if (WriteRTF(again) != written) std::abort();
    if (MergeFields(again).size() != MergeFields(document).size()) std::abort();

    FirstCharProperty(rtf);
    TRTFAttributeChange change;
    change.Size = 9;
    change.SetStyle = TRTFProperty::Bold;
    ApplyToWholeText(rtf, change);
    return 0;
}
