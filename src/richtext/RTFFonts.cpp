/*
 * Decides whether a font family can be drawn as named, and measures faces for layout.
 * RTFFontInstalled first checks Qt's family list without regard to case, then asks fontconfig for
 * strongly bound substitutes, and caches each answer by lowercased name. TRTFFontMetrics builds an
 * unhinted, unkerned font at kEmPixels pixels and reads its vertical metrics once. It caches
 * character advances as they are asked for. Get shares one instance per family and bold/italic
 * combination through a static map and hands out references into it.
 */
#include "richtext/RTFFonts.h"

#include "richtext/TRTFToken.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace {

bool FamilyListed(const QString& family) {
    // The list is read once per process, so families installed after the first call are not seen
    // here.
    static const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& f) { return f.compare(family, Qt::CaseInsensitive) == 0; });
}

// fontconfig's configuration puts metric-compatible families next to the requested one with its
// strong binding; looser likenesses and generic fallbacks are bound weakly and do not count.
bool HasMetricAlias(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    bool found = false;
    FcValue value;
    FcValueBinding binding;
    // Starting at 1 skips the pattern's first family value. The loop stops at the first strongly
    // bound string value whose family Qt lists, or when fontconfig has no value at that index.
    for (int i = 1; !found && FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding == FcValueBindingWeak || value.type != FcTypeString) continue;
        found = FamilyListed(QString::fromUtf8(reinterpret_cast<const char*>(value.u.s)));
    }
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

bool RTFFontInstalled(const QString& family) {
    static QHash<QString, bool> known;
    // Lowercasing makes "arial" and "Arial" share one cached answer, matching FamilyListed's
    // case-insensitive comparison.
    const QString key = family.toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd()) return *it;
    // An empty name counts as not installed and is never passed to fontconfig.
    const bool installed = !family.isEmpty() && (FamilyListed(family) || HasMetricAlias(family));
    // Names come from documents; the answers for a few hundred are plenty to keep.
    if (known.size() > 512) known.clear();
    known.insert(key, installed);
    return installed;
}

QString RTFDrawingFontName(const QString& family) {
    return family == QLatin1String("Default") ? QStringLiteral("Arial") : family;
}

TRTFFontMetrics::TRTFFontMetrics(const QString& family, uint8_t style)
    : font_(RTFDrawingFontName(family)), metrics_(font_) {
    font_.setBold(style & TRTFToken::Bold);
    font_.setItalic(style & TRTFToken::Italic);
    font_.setKerning(false);
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setStyleStrategy(QFont::ForceOutline);
    font_.setPixelSize(kEmPixels);
    // QFontMetricsF takes its measurements from the font as it was when constructed, so it must be
    // rebuilt after the setters above.
    metrics_ = QFontMetricsF(font_);
    Ascent = metrics_.ascent();
    Descent = metrics_.descent();
    ExternalLeading = std::max(0.0, metrics_.leading());
    // Internal leading is the part of the line height above one em. For example, ascent 928 plus
    // descent 256 gives 1184, which is 160 over 1024; it is never negative.
    InternalLeading = std::max(0.0, Ascent + Descent - kEmPixels);
}

double TRTFFontMetrics::Advance(const QString& text, int index) const {
    const QChar c = text.at(index);
    // The low half of a pair was already measured on its high half.
    if (c.isLowSurrogate() && index > 0 && text.at(index - 1).isHighSurrogate()) return 0;
    char32_t code = c.unicode();
    QString piece(c);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, text.at(index + 1));
        piece = text.mid(index, 2);
    }
    // Advances are cached per code point, so each character is measured once per face.
    const auto it = advances_.constFind(code);
    if (it != advances_.constEnd()) return *it;
    const double advance = metrics_.horizontalAdvance(piece);
    advances_.insert(code, advance);
    return advance;
}

const TRTFFontMetrics& TRTFFontMetrics::Get(const QString& family, uint8_t style) {
    using Key = std::tuple<QString, int>;
    static std::map<Key, std::unique_ptr<TRTFFontMetrics>> cache;
    // Only the bold and italic bits pick a face. For example, Bold|Underline and Bold share one
    // entry.
    const int weightAndSlant = style & (TRTFToken::Bold | TRTFToken::Italic);
    const Key key{family, weightAndSlant};
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Names are installed families or "Arial"; the bound only matters on a system with very
        // many fonts.
        if (cache.size() >= 1024) cache.clear();
        it = cache.emplace(key, std::make_unique<TRTFFontMetrics>(family, uint8_t(weightAndSlant))).first;
    }
    return *it->second;
}
