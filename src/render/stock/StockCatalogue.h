#pragma once

#include "render/stock/StockKind.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

// The catalogue of special label stock that has a die-cut shape, areas, rings or cut lines of its
// own. A sheet's kind is the first kind of the catalogue whose code occurs in its name and
// description; the order matters, so a code that contains another one comes first ("VM-7103EX"
// before "VM-7103").
inline const QString kNoStockKind = QStringLiteral("none");

// Every kind, in match order.
std::vector<const StockKind*> StockKinds();

// The first kind whose code occurs in the text (case-sensitive; kinds found by code only are
// passed over); nullptr for none.
const StockKind* ResolveStockKind(const QString& text);

// The kind with exactly this code; nullptr for none.
const StockKind* FindStockKind(const QString& code);

// The kind with ring points whose code equals one of the names in any letter case. Where the names
// match several, one with more rings wins, then the match order.
const StockKind* FindRingStock(std::initializer_list<QString> names);

// Ring reference point `ring` (page millimetres). A sheet that may be shown turned and is shows
// its rings turned through the page centre, still numbered from the top: ring 1 is then the
// turned point of the bottom ring.
std::optional<QPointF> StockRingPoint(const StockKind& kind, int ring, bool turned);

// The kind's cut lines and cut rectangles (page millimetres), in table order.
std::vector<QLineF> StockCutLines(const StockKind& kind);
std::vector<QRectF> StockCutRects(const StockKind& kind);
