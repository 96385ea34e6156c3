/*
 * Looks the name up among the stock kinds; an unknown name gives an empty pattern.
 */
#include "document/CutPatterns.h"

#include "render/stock/StockCatalogue.h"

CutPattern CutPatternByName(const QString& name) {
    const StockKind* kind = FindStockKind(name);
    if (!kind) return {};
    return CutPattern{StockCutLines(*kind), StockCutRects(*kind)};
}
