/*
 * Reads and writes the picture fields of the older picture figure, and turns a figure read that
 * way into a TBild32. A record holds the kind as an integer, then the byte count as a long
 * integer, then that many bytes. Read refuses a count that is negative or larger than what the
 * stream still holds. UpgradeOldPicture copies design, centre, size and angle before it looks at
 * the picture, so every path ends with a TBild32 whose geometry has been recalculated.
 */
#include "figures/TBild.h"

#include "figures/TBild32.h"
#include "figures/TFigureStream.h"
#include "platform/DIBImaging.h"
#include "platform/TPackedDIB.h"

#include <QtEndian>

void TBildRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(PictureKind);
    stream.WriteLongint(int32_t(Data.size()));
    stream.WriteStream(Data);
}

void TBildRecord::Read(TValueStream& stream) {
    PictureKind = stream.ReadInteger();
    const int32_t n = stream.ReadLongint();
    if (n < 0 || n > stream.BytesLeft()) throw EStreamError(QStringLiteral("Invalid picture size"));
    Data = stream.ReadStream(n);
}

TBild::TBild(TFigureHost* owner) : TRechteck(owner) {
    kind_ = kKind;
}

void TBild::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    picture_.Write(stream);
}

void TBild::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    picture_.Read(stream);
}

std::unique_ptr<TFigure> UpgradeOldPicture(std::unique_ptr<TFigure> legacy) {
    const auto* old = dynamic_cast<const TBild*>(legacy.get());
    // A figure that is not a TBild is handed back as it came, so callers can pass every read
    // figure through here.
    if (!old) return legacy;
    auto picture = std::make_unique<TBild32>(legacy->Owner());
    picture->SetDesign(old->Design());
    picture->SetCenterX(old->CenterX());
    picture->SetCenterY(old->CenterY());
    picture->SetWidth(old->Width());
    picture->SetHeight(old->Height());
    picture->SetAngle(old->Angle());
    const TBildRecord& record = old->Picture();
    // An empty picture, or a kind other than 0 or 1, gives the new figure its geometry with
    // nothing loaded into it.
    if (record.Data.isEmpty() || (record.PictureKind != 0 && record.PictureKind != 1)) {
        picture->GeometryChanged();
        return picture;
    }
    if (record.PictureKind == 0) {
        // Kind 0 is a metafile, and its bytes go over unchanged; LoadPayload keeps them even if
        // they cannot be decoded.
        picture->LoadPayload(false, record.Data);
    } else {
        try {
            picture->SetPicture(ConvertDIB(TPackedDIB::FromBmpFile(record.Data), 24));
        } catch (const std::exception&) {
            // Kept as the BMP file it was, so that saving loses nothing.
            QByteArray payload(4, '\0');
            // The payload is a little-endian 32-bit 4 (the length of the ".bmp" that follows),
            // then the extension, then the BMP file.
            qToLittleEndian<qint32>(4, payload.data());
            payload += QByteArrayLiteral(".bmp") + record.Data;
            picture->LoadPayload(true, payload);
        }
    }
    picture->GeometryChanged();
    return picture;
}
