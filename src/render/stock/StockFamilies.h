#pragma once

#include "render/stock/StockKind.h"

#include <span>

// The families of the stock catalogue, one file each. A kind is matched in the order of
// StockCatalogue.cpp's family list and, within a family, in its table order.
std::span<const StockKind> CdDvdStock();
std::span<const StockKind> CardStock();
std::span<const StockKind> TransferStock();
std::span<const StockKind> CutLineStock();
