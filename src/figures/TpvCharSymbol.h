#pragma once

#include "figures/TCharSymbol.h"
#include "figures/TpvRechteck.h"

// The thumbnail's symbol (class byte 21): the contours placed in the turned device box, the
// polygons filled as one region and outlined with the pen.
class TpvCharSymbol : public TpvRechteck {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

private:
    TCharSymbolRecord symbol_;
};
