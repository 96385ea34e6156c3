/*
 * Reads picture records for thumbnails and decodes the payload into a raster holder or a metafile,
 * as the record's flag chooses; TBild32::DrawPicture draws whichever isBitmap_ selects. TpvBild
 * reads the older layout into the same holders.
 */
#include "figures/TpvBild32.h"

#include "figures/TBild.h"
#include "platform/DIBImaging.h"
#include "render/TQDMetaFile.h"
#include "render/TScaleCanvas.h"

TpvBild32::TpvBild32() : metafile_(std::make_unique<TQDMetaFile>()) {}

TpvBild32::~TpvBild32() = default;

void TpvBild32::TakePayload(bool isBitmap, const QByteArray& payload) {
    isBitmap_ = isBitmap;
    // Both holders are cleared first, so no picture from an earlier payload survives, and an empty
    // payload leaves both empty.
    raster_.Clear();
    metafile_->Clear();
    if (payload.isEmpty()) return;
    if (isBitmap) {
        raster_.LoadFromPayload(payload);
        return;
    }
    try {
        metafile_->LoadFromBytes(payload);
    } catch (const std::exception&) {
        metafile_->Clear();
    }
}

void TpvBild32::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    TBild32Record record;
    record.Read(reader.Stream());
    TakePayload(record.IsBitmap, record.Payload);
}

void TpvBild32::Draw(TScaleCanvas& canvas) const {
    TBild32::DrawPicture(canvas, raster_, metafile_.get(), isBitmap_, CenterX(), CenterY(), Width(), Height(), Angle());
}

void TpvBild::ReadFields(TThumbnailRecordReader& reader) {
    TpvRechteck::ReadFields(reader);
    TBildRecord record;
    record.Read(reader.Stream());
    // Kind 1 is BMP file data and kind 0 a metafile; any other kind leaves the holders as
    // constructed.
    if (record.PictureKind == 1) {
        try {
            raster_.SetDIB(TPackedDIB::FromBmpFile(record.Data));
        } catch (const std::exception&) {
            raster_.Clear();
        }
        isBitmap_ = true;
    } else if (record.PictureKind == 0) {
        TakePayload(false, record.Data);
    }
}

void TpvBild::Draw(TScaleCanvas& canvas) const {
    // Angle 0 keeps the older picture unturned, whatever the record stores.
    TBild32::DrawPicture(canvas, raster_, metafile_.get(), isBitmap_, CenterX(), CenterY(), Width(), Height(), 0);
}
