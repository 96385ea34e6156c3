#pragma once

#include "figures/TBild32.h"
#include "figures/TpvRechteck.h"

#include <memory>

class TQDMetaFile;

// The thumbnail's picture (class byte 16): a raster picture turned by Angle rounded to whole
// degrees, or the metafile played into the box turned by Angle.
class TpvBild32 : public TpvRechteck {
public:
    TpvBild32();
    ~TpvBild32() override;
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

protected:
    // Decodes a record payload into the holders.
    void TakePayload(bool isBitmap, const QByteArray& payload);

    bool isBitmap_ = true;
    TKTLRotate90DIB raster_;
    std::unique_ptr<TQDMetaFile> metafile_;
};

// The thumbnail's older picture (class byte 8): the bitmap or metafile stretched into the
// unturned box.
class TpvBild : public TpvBild32 {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;
};
