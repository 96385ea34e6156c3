/*
 * Holds the single table of barcode types and the lookups over it: by stored type value, by
 * command-line name, and the name list in table order. Each row creates its implementation through
 * a Make instantiation.
 */
#include "barcode/Symbology.h"

#include "barcode/Codabar.h"
#include "barcode/Code128.h"
#include "barcode/Code25.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/EanUpc.h"
#include "barcode/Itf14.h"
#include "base/TLocalizer.h"

namespace {

// Each instantiation is a plain function matching Symbology::create, so every row can point at its
// own class.
template <class Impl> std::unique_ptr<TCustomQDBarcodeImpl> Make() {
    return std::make_unique<Impl>();
}

using enum CheckRule;

// The types in the order the type list shows them; the type value is what label files store.
// Columns: type, CLI name, list text, prompt key, valid characters, data and add-on length limits,
// check rule, shows the check digit, takes an add-on, preview zoom, implementation.
const Symbology kSymbologies[] = {
    {0, "ean8", "EAN 8", "IDS_BARCODE1", nullptr, 7, 5, Fixed, true, true, 0.5f, Make<TQDBarcodeImplCodeEAN8>},
    {1, "ean13", "EAN 13", "IDS_BARCODE3", nullptr, 12, 5, Fixed, true, true, 0.5f, Make<TQDBarcodeImplCodeEAN13>},
    {2, "ean128", "EAN 128", "IDS_BARCODE4", nullptr, 48, 0, Fixed, false, false, 0.8f, Make<TNXBarcodeImplEAN128>},
    {3, "code25", "Code 2/5 Standard", "IDS_BARCODE5", nullptr, 0, 0, Optional, false, false, 0.8f,
     Make<TQDBarcodeImplCode25Standard>},
    {4, "itf", "Code 2/5 Interleaved", "IDS_BARCODE5", nullptr, 0, 0, Optional, false, false, 0.8f,
     Make<TQDBarcodeImplCode25Interleaved>},
    {5, "code128", "Code 128", "IDS_BARCODE6", "0-9, A-Z, !\"#$%&`()*+,-./:;<=>?\u00A7", 0, 0, Fixed, false, false,
     0.8f, Make<TNXBarcodeImplCode128>},
    {6, "code39", "Code 39", "IDS_BARCODE7", "0-9, A-Z, -.$/+%", 0, 0, Optional, false, false, 0.8f,
     Make<TNXBarcodeImplCode39>},
    {7, "codabar", "Codabar", "IDS_BARCODE7", "0-9, -$:/.+", 0, 0, Fixed, false, false, 0.8f,
     Make<TNXBarcodeImplCodeCodabar>},
    {8, "code93", "Code 93", "IDS_BARCODE7", "0-9, A-Z, -.$/+%", 0, 0, Fixed, false, false, 0.8f,
     Make<TQDBarcodeImplCode93>},
    {9, "itf14", "ITF-14", "IDS_BARCODE11", nullptr, 13, 0, Fixed, true, false, 0.65f, Make<TNXBarcodeImplCodeITF14>},
    {10, "upca", "UPC-A", "IDS_BARCODE9", nullptr, 11, 5, Fixed, true, true, 0.5f, Make<TNXBarcodeImplCodeUPC_A>},
    {11, "upce", "UPC-E", "IDS_BARCODE10", nullptr, 7, 5, Fixed, true, true, 0.5f, Make<TNXBarcodeImplCodeUPC_E>},
};

} // namespace

// A null validChars falls back to the localized text under IDS_BARCODE2; a listed set is converted
// from its UTF-8 literal on each call.
QString Symbology::ValidCharsText() const {
    return validChars ? QString::fromUtf8(validChars) : LocText(QStringLiteral("IDS_BARCODE2"));
}

// The span points into the static table, so it stays valid for the whole run.
std::span<const Symbology> Symbologies() {
    return kSymbologies;
}

// A linear search by the type field, so row order does not have to match type values; an unknown
// type gives null.
const Symbology* FindSymbology(int type) {
    for (const Symbology& s : kSymbologies)
        if (s.type == type) return &s;
    return nullptr;
}

// Lowering the input lets any case match, because every stored name is lower case: "UPCE" finds
// the upce row.
const Symbology* FindSymbologyByCliName(const QString& name) {
    const QString key = name.toLower();
    for (const Symbology& s : kSymbologies)
        if (key == QLatin1StringView(s.cliName)) return &s;
    return nullptr;
}

QStringList SymbologyCliNames() {
    QStringList names;
    for (const Symbology& s : kSymbologies)
        names << QString::fromLatin1(s.cliName);
    return names;
}
