/*
 * Keeps named gradients as sections of an INI file. The file is read into ini_ on construction and
 * by Reload, and every Store or Delete writes the whole file back. A section counts as a gradient
 * only when it holds a Typ value, and the kLastGradient section is left out of Names. Offsets are
 * stored as whole hundredths and the angle as whole degrees, so a Store followed by a Load rounds
 * them.
 */
#include "render/TGradientLibrary.h"

#include "base/TQDRegIniFile.h"
#include "platform/Rounding.h"
#include "render/TFillData.h"

#include <algorithm>

namespace {

const QString kTyp = QStringLiteral("Typ");
const QString kAbstandX = QStringLiteral("AbstandX");
const QString kAbstandY = QStringLiteral("AbstandY");
const QString kWinkel = QStringLiteral("Winkel");
const QString kStreifen = QStringLiteral("Streifen");

} // namespace

TGradientLibrary::TGradientLibrary() : TGradientLibrary(UserDataFile(QStringLiteral("Gradient.ini"))) {}

TGradientLibrary::TGradientLibrary(QString path) : path_(std::move(path)) {
    Reload();
}

void TGradientLibrary::Reload() {
    ini_.LoadFromWideFile(path_);
}

QStringList TGradientLibrary::Names() const {
    QStringList names;
    for (const QString& section : ini_.ReadSections()) {
        // The kLastGradient section is skipped regardless of letter case.
        if (section.compare(QLatin1String(kLastGradient), Qt::CaseInsensitive) == 0) continue;
        if (ini_.ValueExists(section, kTyp)) names.append(section);
    }
    return names;
}

bool TGradientLibrary::Exists(const QString& name) const {
    // Names are trimmed everywhere, so " Sunset " and "Sunset" refer to the same section.
    return ini_.ValueExists(name.trimmed(), kTyp);
}

bool TGradientLibrary::IsValidName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return false;
    // A ']' would end the section header in the file; control characters are rejected as well.
    return std::none_of(trimmed.begin(), trimmed.end(),
                        [](QChar c) { return c == QLatin1Char(']') || c.category() == QChar::Other_Control; });
}

bool TGradientLibrary::Load(const QString& name, TFillData& fill) const {
    const QString section = name.trimmed();
    if (!ini_.ValueExists(section, kTyp)) return false;
    const int type = ini_.ReadInteger(section, kTyp, gtLinear);
    // A missing or out-of-range type falls back to linear.
    fill.SetGradientType(type >= gtLinear && type <= gtLinearDoppelt ? TGradienttyp(type) : gtLinear);
    // Stored as hundredths: a stored 25 becomes 0.25.
    fill.SetAbstandX(float(ini_.ReadFloat(section, kAbstandX, 0) / 100));
    fill.SetAbstandY(float(ini_.ReadFloat(section, kAbstandY, 0) / 100));
    fill.SetWinkel(float(ini_.ReadFloat(section, kWinkel, 0)));
    TGradientpalette palette;
    palette.LoadFromIni(ini_, section);
    // A missing band count defaults to 255, and any value is clamped to the range the stream
    // reader accepts.
    palette.SetSteps(std::clamp(ini_.ReadInteger(section, kStreifen, 255), 0, int(TGradientpalette::kMaxSteps)));
    fill.SetPalette(palette);
    return true;
}

bool TGradientLibrary::Store(const QString& name, const TFillData& fill) {
    if (!IsValidName(name)) return false;
    const QString section = name.trimmed();
    // The old section is erased first, so stops from an earlier entry with more stops do not
    // survive.
    ini_.EraseSection(section);
    ini_.WriteInteger(section, kTyp, fill.GradientType());
    // Example: an offset of 0.125 gives 12.5, which rounds half-even to 12.
    ini_.WriteInteger(section, kAbstandX, RoundHalfEven(double(fill.AbstandX()) * 100));
    ini_.WriteInteger(section, kAbstandY, RoundHalfEven(double(fill.AbstandY()) * 100));
    ini_.WriteInteger(section, kWinkel, RoundHalfEven(fill.Winkel()));
    ini_.WriteInteger(section, kStreifen, fill.Palette().Steps());
    fill.Palette().SaveToIni(ini_, section);
    return Save();
}

bool TGradientLibrary::Delete(const QString& name) {
    // The file is written even when no such section existed.
    ini_.EraseSection(name.trimmed());
    return Save();
}

bool TGradientLibrary::Save() {
    return ini_.SaveToFile(path_);
}
