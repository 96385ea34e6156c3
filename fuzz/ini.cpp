// INI text (language tables, per-user data files, the settings file) is untrusted: any bytes must
// parse without harm, and what parsed must save to text that parses to the same again.
#include "base/TMyMemIniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMyMemIniFile ini;
    ini.LoadFromWideStream(bytes);
    const QStringList sections = ini.ReadSections();
    for (const QString& section : sections.mid(0, 8)) {
        ini.ReadSectionValues(section);
        for (const QString& key : ini.ReadSection(section).mid(0, 8)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0);
        }
    }

    // One save turns unpaired surrogates into valid text; from then on saving is stable.
    TMyMemIniFile once;
    once.LoadFromWideStream(ini.SaveToStream());
    const QByteArray saved = once.SaveToStream();
    TMyMemIniFile twice;
    twice.LoadFromWideStream(saved);
    if (twice.SaveToStream() != saved || twice.ReadSections().size() != once.ReadSections().size()) std::abort();

    // Merging the same text again, then editing.
    ini.LoadFromNarrowStream(bytes);
    if (!sections.isEmpty()) {
        const QStringList keys = ini.ReadSection(sections.first());
        if (!keys.isEmpty()) ini.DeleteKey(sections.first(), keys.first());
        ini.WriteString(sections.first(), QStringLiteral("k"), QStringLiteral("v"));
        ini.EraseSection(sections.last());
    }
    ini.SaveToStream();
    return 0;
}
