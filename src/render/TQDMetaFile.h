#pragma once

#include "platform/AppError.h"
#include "platform/TRect.h"
#include "render/Matrix.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class TCanvas;

// Raised when a stream does not hold a metafile of the expected kind.
class EMetaFileError : public AppError {
public:
    using AppError::AppError;
};

enum class TMetaFileKind { None, Wmf, Emf };

// The common part of the vector-picture players: the emulated mapping state of a device context
// (mapping mode, window and viewport, scale factors, world transform) and the matrices that take a
// record's logical coordinates onto the destination rectangle, turned by the drawing angle.
//
// Pictures are untrusted: playback checks every record against the bytes left and the object
// table, and a record that does not fit ends the playback of that picture only.
class TCustomQDMetaFile {
public:
    TCustomQDMetaFile() = default;
    virtual ~TCustomQDMetaFile() = default;
    TCustomQDMetaFile(const TCustomQDMetaFile&) = delete;
    TCustomQDMetaFile& operator=(const TCustomQDMetaFile&) = delete;

    // The picture's size in its own units (1 when nothing is loaded).
    virtual int Height() const;
    virtual int Width() const;
    // Reads `size` bytes from the current position; raises EMetaFileError when they are not a
    // picture of this kind (a TQDWMF or TQDEMF then keeps its previous picture, a TQDMetaFile is
    // left empty).
    virtual void LoadFromStream(QIODevice& stream, qint64 size) = 0;
    // Writes back exactly the bytes that were loaded.
    virtual void SaveToStream(QIODevice& stream) const = 0;
    void LoadFromFile(const QString& name);
    void SaveToFile(const QString& name) const;
    // Draws the picture into the box of the given size about (centreX, centreY), in the canvas's
    // units, turned by `angle` degrees clockwise on the page about that centre. Nothing happens
    // when nothing is loaded.
    virtual void Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) = 0;
    // Adopts the bytes of an enhanced metafile (what a metafile handle holds on other platforms).
    virtual void SetMetaFileHandle(const QByteArray& emfBytes);

    // Facts for listings: what is loaded, its bounds in its own units and the stored bytes.
    virtual TMetaFileKind Kind() const = 0;
    virtual TRect Bounds() const = 0;
    virtual QByteArray Data() const = 0;
    bool IsEmpty() const { return Kind() == TMetaFileKind::None; }

    // The emulated mapping state (public for the players' helpers and tests).
    struct TMappingState {
        int GraphicsMode = 1;
        QPoint WindowExt{1, 1}, WindowOrg{0, 0};
        QPoint ViewportExt{1, 1}, ViewportOrg{0, 0};
        int MapMode = 8;
        float ViewportScaleX = 1, ViewportScaleY = 1;
        float WindowScaleX = 1, WindowScaleY = 1;
        TMatrix World;
    };

protected:
    void Reset();
    void Recalc();
    QPoint MapPoint(double x, double y) const;
    QPoint MapLength(double dx, double dy) const;

    float angle_ = 0;
    TRect destination_;
    TRect frame_;
    TMappingState state_;
    // Frame units per millimetre, for the mapping modes with fixed units (0 when unknown).
    double unitsPerMmX_ = 0, unitsPerMmY_ = 0;
    TMatrix pageMatrix_, pageLengthMatrix_;
    TMatrix frameMatrix_, frameMatrixNoRotation_, frameScaleMatrix_;
    TMatrix pointMatrix_, pointMatrixNoRotation_, lengthMatrix_;

    friend class TMetaFilePlayer;
};

// A placeable Windows metafile (22-byte placeable header, then the metafile).
class TQDWMF : public TCustomQDMetaFile {
public:
    int Height() const override;
    int Width() const override;
    void LoadFromStream(QIODevice& stream, qint64 size) override;
    void SaveToStream(QIODevice& stream) const override;
    void Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) override;
    // Raises: only enhanced metafiles can be adopted this way.
    void SetMetaFileHandle(const QByteArray& emfBytes) override;
    TMetaFileKind Kind() const override { return data_.isEmpty() ? TMetaFileKind::None : TMetaFileKind::Wmf; }
    TRect Bounds() const override;
    QByteArray Data() const override { return data_; }
    // Units per inch of the placeable header (0 when nothing is loaded).
    int UnitsPerInch() const;

private:
    friend class TWmfPlayer;
    QByteArray data_; // all bytes as loaded, placeable header first
};

// An enhanced metafile.
class TQDEMF : public TCustomQDMetaFile {
public:
    int Height() const override;
    int Width() const override;
    void LoadFromStream(QIODevice& stream, qint64 size) override;
    void SaveToStream(QIODevice& stream) const override;
    void Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) override;
    void SetMetaFileHandle(const QByteArray& emfBytes) override;
    TMetaFileKind Kind() const override { return data_.isEmpty() ? TMetaFileKind::None : TMetaFileKind::Emf; }
    // The frame in reference-device pixels.
    TRect Bounds() const override { return pixelFrame_; }
    QByteArray Data() const override { return data_; }
    // The header's frame in 0.01 mm.
    TRect FrameHundredthsMm() const;

private:
    friend class TEmfPlayer;
    QByteArray data_; // all bytes as loaded
    TRect pixelFrame_;
};

// Holds one picture of either kind and forwards to it; the kind follows the loaded bytes.
class TQDMetaFile : public TCustomQDMetaFile {
public:
    TQDMetaFile();
    ~TQDMetaFile() override;

    int Height() const override;
    int Width() const override;
    void LoadFromStream(QIODevice& stream, qint64 size) override;
    void SaveToStream(QIODevice& stream) const override;
    void Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) override;
    void SetMetaFileHandle(const QByteArray& emfBytes) override;
    TMetaFileKind Kind() const override;
    TRect Bounds() const override;
    QByteArray Data() const override;

    // Loads from bytes in memory (as LoadFromStream over the whole array).
    void LoadFromBytes(const QByteArray& bytes);
    // Becomes a copy of the other picture (of the same kind, from the bytes it saves).
    void Assign(const TCustomQDMetaFile& other);
    void Clear();
    const TCustomQDMetaFile* Picture() const { return picture_.get(); }

private:
    std::unique_ptr<TCustomQDMetaFile> picture_;
};
