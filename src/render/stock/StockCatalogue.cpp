/*
 * Answers stock lookups over the family tables, searched in the fixed order of kFamilies and then
 * in each table's order. FirstKind returns the first kind a predicate accepts, and StockKinds
 * lists every kind. Ring points and cut shapes are then derived from a single kind's tables.
 */
#include "render/stock/StockCatalogue.h"

#include "render/stock/StockFamilies.h"

#include <algorithm>

namespace {

// The families in match order.
constexpr std::span<const StockKind> (*kFamilies[])() = {CdDvdStock, CardStock, TransferStock, CutLineStock};

template <typename Match> const StockKind* FirstKind(Match match) {
    for (const auto family : kFamilies)
        for (const StockKind& kind : family())
            if (match(kind)) return &kind;
    return nullptr;
}

} // namespace

std::vector<const StockKind*> StockKinds() {
    std::vector<const StockKind*> kinds;
    for (const auto family : kFamilies)
        for (const StockKind& kind : family())
            kinds.push_back(&kind);
    return kinds;
}

const StockKind* ResolveStockKind(const QString& text) {
    return FirstKind([&](const StockKind& kind) {
        // This is a substring test, so a longer sheet name finds the code inside it. codeOnly
        // kinds never match here.
        return !kind.codeOnly && text.contains(QLatin1String(kind.code), Qt::CaseSensitive);
    });
}

const StockKind* FindStockKind(const QString& code) {
    // An exact comparison, which also reaches codeOnly kinds.
    return FirstKind([&](const StockKind& kind) { return code == QLatin1String(kind.code); });
}

const StockKind* FindRingStock(std::initializer_list<QString> names) {
    const StockKind* found = nullptr;
    for (const StockKind* kind : StockKinds()) {
        const auto named = [&](const QString& name) {
            return name.compare(QLatin1String(kind->code), Qt::CaseInsensitive) == 0;
        };
        // The strict greater-than keeps the earlier kind when ring counts tie.
        if (!kind->rings.empty() && std::any_of(names.begin(), names.end(), named) &&
            (!found || kind->rings.size() > found->rings.size()))
            found = kind;
    }
    return found;
}

std::optional<QPointF> StockRingPoint(const StockKind& kind, int ring, bool turned) {
    if (kind.rings.empty()) return std::nullopt;
    turned = turned && (kind.flags & StockKind::MayShowTurned);
    if (turned) {
        const auto [first, last] =
            std::minmax_element(kind.rings.begin(), kind.rings.end(),
                                [](const StockRing& a, const StockRing& b) { return a.ring < b.ring; });
        // Ring numbers mirror between the lowest and the highest. With rings 1 to 3, ring 1
        // becomes 3 and ring 2 stays 2.
        ring = first->ring + last->ring - ring;
    }
    for (const StockRing& r : kind.rings) {
        if (r.ring != ring) continue;
        // Width and height are in tenths of a millimetre, so dividing by 10 reflects the point
        // through the page centre in millimetres.
        if (turned) return QPointF(kind.width / 10.0 - r.x, kind.height / 10.0 - r.y);
        return QPointF(r.x, r.y);
    }
    return std::nullopt;
}

std::vector<QLineF> StockCutLines(const StockKind& kind) {
    std::vector<QLineF> lines;
    for (const StockCut& c : kind.cuts)
        if (c.shape == StockCut::Line)
            for (int row = 0; row < c.rows; ++row)
                for (int column = 0; column < c.columns; ++column) {
                    const double dx = column * c.stepX, dy = row * c.stepY;
                    lines.emplace_back(c.x1 + dx, c.y1 + dy, c.x2 + dx, c.y2 + dy);
                }
    return lines;
}

std::vector<QRectF> StockCutRects(const StockKind& kind) {
    std::vector<QRectF> rects;
    for (const StockCut& c : kind.cuts)
        if (c.shape == StockCut::Rect)
            for (int row = 0; row < c.rows; ++row)
                for (int column = 0; column < c.columns; ++column)
                    rects.emplace_back(c.x1 + column * c.stepX, c.y1 + row * c.stepY, c.x2, c.y2);
    return rects;
}
