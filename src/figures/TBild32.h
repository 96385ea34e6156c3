#pragma once

#include "figures/TKTLRotate90DIB.h"
#include "figures/TRechteck.h"

#include <QByteArray>
#include <memory>

class TQDMetaFile;

// The picture fields of a record after the rectangle fields, shared by the figure and the
// thumbnail reader: IsBitmap, then the payload of the selected holder as a counted stream value.
struct TBild32Record {
    bool IsBitmap = true;
    QByteArray Payload;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// The three picture corrections the design offers on a single selected raster picture.
enum class PictureEffect { LightnessContrast, HueSaturation, BlackWhiteTint };

// How the core asks for a picture correction: the label designer installs the dialogs; without
// them (command-line tool, tests) nothing is corrected. EditPicture gets a copy of the pixels and
// returns true, with the corrected pixels in dib, when the user confirmed.
class IPictureEffectDialogs {
public:
    virtual ~IPictureEffectDialogs() = default;
    virtual bool EditPicture(PictureEffect effect, TPackedDIB& dib) = 0;
};
// Installs the dialogs (not owned); nullptr removes them.
void SetPictureEffectDialogs(IPictureEffectDialogs* dialogs);
IPictureEffectDialogs* PictureEffectDialogs();

// A raster picture or a vector metafile in a box. The raster kind keeps the bytes of the file it
// came from, turns in whole degrees, and draws only its fully opaque pixels; a metafile is played
// scaled into the box and turned with it. The rectangle's pen, fill and margins are carried but a
// picture draws neither frame nor background.
//
// A picture that cannot be decoded keeps its stored bytes (the label file saves back unchanged),
// draws a crossed box and counts as hit inside its box.
class TBild32 : public TRechteck {
public:
    explicit TBild32(TFigureHost* owner);
    ~TBild32() override;

    static constexpr uint8_t kClassByte = 16;
    static constexpr const char* kClassName = "TBild32";
    static constexpr uint8_t kKind = KindBild32;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    bool IsBitmap() const { return isBitmap_; }
    TKTLRotate90DIB& Raster() { return raster_; }
    const TKTLRotate90DIB& Raster() const { return raster_; }
    TQDMetaFile& Metafile() { return *metafile_; }
    const TQDMetaFile& Metafile() const { return *metafile_; }
    // Whether the selected holder's stored picture could not be decoded.
    bool Broken() const;

    // Loads a picture file: ".wmf" and ".emf" (any case) as a metafile, anything else as a raster
    // picture. On failure shows "Graphic could not be loaded" and returns false.
    bool LoadFromFile(const QString& fileName);
    // Makes the figure a raster picture of the pixels, without a source file (pasted pictures).
    void SetPicture(TPackedDIB dib);
    // Makes the figure a metafile of the bytes; raises EMetaFileError when they are none.
    void SetMetafileBytes(const QByteArray& bytes);
    // Shrinks the box about its centre to the largest box of the picture's aspect inside it.
    void FitToPicture();
    // The picture's own width and height (pixels, or the metafile's units).
    int PictureWidth() const;
    int PictureHeight() const;

    // Applies corrected pixels: a picture with a source type keeps that type (the file is encoded
    // anew); one whose type cannot be written, or without one, keeps the pixels (stored as PNG).
    void ApplyEffectResult(const TPackedDIB& dib);

    bool HasPixelData() const override { return isBitmap_ && !raster_.DIB().IsEmpty(); }
    QByteArray SavePixelData() const override { return raster_.Payload(); }
    void LoadPixelData(const QByteArray& data) override;

    void RotateBy(double delta) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

    // Draws the picture as the figure does onto any scale canvas (the thumbnail reader's light
    // class draws through this too).
    static void DrawPicture(TScaleCanvas& canvas, const TKTLRotate90DIB& raster, TQDMetaFile* metafile, bool isBitmap,
                            double cx, double cy, double w, double h, double angle);
    // The crossed box of a picture that cannot be shown.
    static void DrawPlaceholder(TScaleCanvas& canvas, double cx, double cy, double w, double h, double angle);

protected:
    void DescribeFields(QJsonObject& o) const override;
    int PositionSwitches() const override { return PositionCenter | PositionSize; }
    void DrawShape(TScaleCanvas& canvas, int minPenWidth) const override;

public:
    // The payload of the selected holder, as written to the record.
    QByteArray Payload() const;
    // Selects the holder and loads a record payload into it; false when it could not be decoded
    // (the bytes are kept).
    bool LoadPayload(bool isBitmap, const QByteArray& payload);

private:
    bool isBitmap_ = true;
    TKTLRotate90DIB raster_;
    std::unique_ptr<TQDMetaFile> metafile_;
    // The stored bytes of a metafile that could not be read.
    QByteArray brokenMetafile_;
};
