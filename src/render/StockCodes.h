#pragma once

#include <QString>
#include <span>

// The catalogue of special label stock that has a die-cut shape of its own. A stock's kind is the
// first code of the catalogue that occurs in its name and description; the order matters, so a
// code that contains another one comes first ("VM-7103EX" before "VM-7103").
inline const QString kNoStockKind = QStringLiteral("none");

std::span<const char* const> StockCodeCatalogue();

// The first catalogue code occurring in the text (case-sensitive), or "none".
QString ResolveStockKind(const QString& text);
