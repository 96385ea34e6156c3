#include "render/StockCodes.h"

namespace {

constexpr const char* kCatalogue[] = {
    // A name holding "Kreis" is a round label whatever else it holds.
    "Kreis",
    // The maker's own stock.
    "VM-7101",
    "VM-7105",
    "VM-730X",
    "VM-7301",
    "VM-7103EX",
    "VM-7103",
    "VM-7104",
    "VM-7201",
    "VM-7202",
    "VM-7203",
    "VM-7302",
    "VM-7102",
    "VM-TEST",
    // Star labels.
    "BORVIKSTERNE1",
    "BORVIKSTERNE2",
    "BORVIKSTERNE3",
    // Generic kinds: envelope window, folding cards, T-shirt transfer sheets, cut lines.
    "DINLANGFENSTER",
    "1KNICKH",
    "1KNICKV",
    "2KNICKH",
    "2KNICKV",
    "3KNICKV",
    "TShirtWZ2",
    "TShirtWZ3",
    "TShirtWZ4",
    "TShirtWZ5",
    "TShirtWZ12",
    "TShirtWZ15",
    "TA_DINA5",
    "TA_DINA6",
    "TA_DINLANG",
};

} // namespace

std::span<const char* const> StockCodeCatalogue() {
    return kCatalogue;
}

QString ResolveStockKind(const QString& text) {
    for (const char* code : kCatalogue)
        if (text.contains(QLatin1String(code), Qt::CaseSensitive)) return QString::fromLatin1(code);
    return kNoStockKind;
}
