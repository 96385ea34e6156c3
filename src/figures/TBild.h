#pragma once

#include "figures/TRechteck.h"

#include <QByteArray>
#include <memory>

// The picture fields of an older picture record after the rectangle fields: the kind (1 a BMP
// file, 0 a metafile) and the picture's bytes.
struct TBildRecord {
    int32_t PictureKind = 1;
    QByteArray Data;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// The picture figure of older label files. It exists only while its record is read: the reader
// replaces it at once by a TBild32 (UpgradeOldPicture).
class TBild : public TRechteck {
public:
    explicit TBild(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 8;
    static constexpr const char* kClassName = "TBild";
    static constexpr uint8_t kKind = KindBild;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    const TBildRecord& Picture() const { return picture_; }
    void SetPicture(const TBildRecord& picture) { picture_ = picture; }

    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;

private:
    TBildRecord picture_;
};

// An older picture read from a file continues as a 32-bit picture of the same centre, size and
// angle: a bitmap becomes its pixels (stored as PNG from then on), a metafile stays that metafile.
// A picture that cannot be decoded keeps its bytes. Anything else passes unchanged.
std::unique_ptr<TFigure> UpgradeOldPicture(std::unique_ptr<TFigure> legacy);
