// A stock definition from the settings (the label catalogue's entries, the default sheet of new
// documents) is untrusted text: any text must load without harm or be refused, and what loaded
// must write a text that loads again.
#include "document/TEtikett.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TEtikett sheet;
    if (!sheet.FromSettingsText(text)) return 0;
    sheet.ShownLabelSize();
    sheet.DescriptionText();
    TEtikett again;
    if (!again.FromSettingsText(sheet.SettingsText())) std::abort();
    return 0;
}
