/*
 * Holds a label picture either as a raster in TKTLRotate90DIB or as a metafile, with isBitmap_
 * choosing which holder is live. Loading from a file, from pixels, from a record or undo payload,
 * or by Assign sets that flag and fills only the chosen holder. Payload reads back whichever
 * holder the flag selects, so WriteFields and SaveState store the same bytes that LoadPayload
 * takes in. A metafile whose bytes fail to decode keeps them in brokenMetafile_ and draws the
 * crossed placeholder. Drawing goes through the static DrawPicture, which takes the holders as
 * arguments and needs no figure.
 */
#include "figures/TBild32.h"

#include "base/TLocalizer.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "platform/DIBImaging.h"
#include "platform/PictureFilter.h"
#include "platform/Rounding.h"
#include "platform/UserPrompt.h"
#include "render/TQDMetaFile.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

#include <QBuffer>
#include <QJsonObject>
#include <cmath>

namespace {

// The installed correction dialogs, not owned; null while none are installed.
IPictureEffectDialogs* gEffectDialogs = nullptr;

int RoundAngle(double angle) {
    return int(RoundHalfEven(angle)) % 360;
}

} // namespace

void SetPictureEffectDialogs(IPictureEffectDialogs* dialogs) {
    gEffectDialogs = dialogs;
}

IPictureEffectDialogs* PictureEffectDialogs() {
    return gEffectDialogs;
}

void TBild32Record::Write(TValueStream& stream) const {
    stream.WriteInteger(IsBitmap ? 1 : 0);
    stream.WriteLongint(int32_t(Payload.size()));
    stream.WriteStream(Payload);
}

void TBild32Record::Read(TValueStream& stream) {
    // Any nonzero integer counts as a bitmap. A count that does not fit in the bytes still left
    // makes the record fail with EStreamError.
    IsBitmap = stream.ReadInteger() != 0;
    const int32_t n = stream.ReadLongint();
    if (n < 0 || n > stream.BytesLeft()) throw EStreamError(QStringLiteral("Invalid picture size"));
    Payload = stream.ReadStream(n);
}

TBild32::TBild32(TFigureHost* owner) : TRechteck(owner), metafile_(std::make_unique<TQDMetaFile>()) {
    kind_ = kKind;
}

TBild32::~TBild32() = default;

bool TBild32::Broken() const {
    // A raster decides for itself whether it is broken; a metafile is broken exactly when its
    // undecodable bytes are being kept.
    return isBitmap_ ? raster_.Broken() : !brokenMetafile_.isEmpty();
}

int TBild32::PictureWidth() const {
    if (isBitmap_) return raster_.Width();
    // An empty metafile measures 0 by 0 rather than reporting its own size.
    return metafile_->IsEmpty() ? 0 : metafile_->Width();
}

int TBild32::PictureHeight() const {
    if (isBitmap_) return raster_.Height();
    return metafile_->IsEmpty() ? 0 : metafile_->Height();
}

bool TBild32::LoadFromFile(const QString& fileName) {
    // The file name alone picks the holder. The flag is set before loading, so a failed load
    // leaves the figure of the requested kind with both holders empty.
    isBitmap_ = !IsMetafileName(fileName);
    brokenMetafile_.clear();
    bool ok = true;
    try {
        if (isBitmap_) {
            raster_.LoadFromFile(fileName);
        } else {
            metafile_->LoadFromFile(fileName);
        }
    } catch (const std::exception&) {
        // Any failure clears both holders and warns the user. The tracker is updated whether or
        // not the load succeeded.
        raster_.Clear();
        metafile_->Clear();
        UserPrompt().ShowMessage(MessageType::Warning, LocText(QStringLiteral("IDS_CANNOTREADPICT")));
        ok = false;
    }
    UpdateTracker();
    return ok;
}

void TBild32::SetPicture(TPackedDIB dib) {
    isBitmap_ = true;
    brokenMetafile_.clear();
    raster_.SetDIB(std::move(dib));
}

void TBild32::SetMetafileBytes(const QByteArray& bytes) {
    metafile_->LoadFromBytes(bytes);
    isBitmap_ = false;
    brokenMetafile_.clear();
}

void TBild32::FitToPicture() {
    // Picture 200x100 in a 50x50 box: 200/50 is more than 100/50, so the height becomes 50/2 = 25.
    // The same picture in a 100x20 box gives a width of 20*2 = 40. A picture height of 0, or a box
    // side of 0, changes nothing.
    const double a = PictureWidth(), b = PictureHeight();
    const double W = Width(), H = Height();
    if (b == 0 || W == 0 || H == 0) return;
    const double r = a / b;
    if (a / W > b / H)
        SetHeight(W / r);
    else
        SetWidth(H * r);
    GeometryChanged();
}

void TBild32::ApplyEffectResult(const TPackedDIB& dib) {
    const QString ext = raster_.SourceExt();
    // The stored extension gets a dummy stem in front of it so that the name-based format lookup
    // can read it.
    const PictureFormat format = PictureFormatFromName(QStringLiteral("x") + ext);
    // The file is encoded anew only when the raster has a source extension, still keeps its
    // source, and that extension names a known format. In every other case, and whenever encoding
    // throws, only the pixels are stored.
    if (!ext.isEmpty() && raster_.KeepsSource() && format != PictureFormat::Unknown) {
        try {
            // The stored file stays of the picture's own type.
            const QByteArray file = ExportPicture(dib, format, 90);
            raster_.SetDIBWithFile(CopyHandle(dib), file, ext);
            Repaint();
            return;
        } catch (const std::exception&) {
            // A type we cannot write (GIF) or a failed encoding: the pixels are kept as PNG.
        }
    }
    raster_.SetDIB(CopyHandle(dib));
    Repaint();
}

void TBild32::LoadPixelData(const QByteArray& data) {
    isBitmap_ = true;
    // The success result of LoadFromPayload is ignored here; the figure becomes a raster whatever
    // the payload held.
    raster_.LoadFromPayload(data);
    Repaint();
}

void TBild32::RotateBy(double delta) {
    // A metafile turns freely through the rectangle's own rotation; only a raster takes the
    // whole-degree path below.
    if (!isBitmap_) {
        TRechteck::RotateBy(delta);
        return;
    }
    // The repaint before and the repaint after cover both the old area and the turned area.
    Repaint();
    // The turn is folded into [0, 360) and then rounded: a turn of -90.3 becomes 269.7 and then
    // 270.
    double d = std::fmod(delta, 360.0);
    if (d < 0) d += 360;
    SetAngle(Angle() + RoundHalfEven(d));
    GeometryChanged();
    Repaint();
}

bool TBild32::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    // A raster is tested at the same rounded angle it is drawn at, so the hit area matches the
    // drawn pixels.
    const double angle = isBitmap_ ? RoundAngle(Angle()) : Angle();
    const QPoint p = RotatePoint(point.x(), point.y(), centre.x(), centre.y(), -angle);
    // The point is turned back about the box centre in device units. The box is then tested with
    // its left and top edges moved out by one pixel.
    const int l = view->XToDev(GetLeft()) - 1, t = view->YToDev(GetTop()) - 1;
    const int r = view->XToDev(GetRight()), b = view->YToDev(GetBottom());
    if (p.x() < l || p.x() >= r || p.y() < t || p.y() >= b) return false;
    // A metafile, or a raster without pixels, counts as hit anywhere inside the box.
    if (!isBitmap_ || raster_.DIB().IsEmpty()) return true;
    const auto mulDiv = [](int64_t a, int64_t num, int64_t den) {
        if (den <= 0) return 0;
        return int(RoundHalfEven(double(a) * double(num) / double(den)));
    };
    // The box is mapped onto pixel indices. With l = 9, r = 110 and a width of 201, x = 59 gives
    // 50*200/100 = 100, the middle pixel. A box one device pixel wide gives a divisor of 0, and
    // mulDiv then returns 0.
    const int px = mulDiv(p.x() - l, raster_.Width() - 1, r - l - 1);
    const int py = mulDiv(p.y() - t, raster_.Height() - 1, b - t - 1);
    return raster_.PixelHit(px, py);
}

void TBild32::DrawPlaceholder(TScaleCanvas& canvas, double cx, double cy, double w, double h, double angle) {
    QPoint corners[5];
    TRect bounds;
    // TurnedCorners gives five points that close the turned outline. The diagonals join corners 0
    // to 2 and 1 to 3.
    TurnedCorners(cx, cy, w, h, angle, canvas, corners, bounds);
    const TPen kept = canvas.Pen();
    // The cross is drawn with a grey one-pixel pen, and the caller's pen is restored afterwards.
    canvas.SetPen(TPen{QColor(128, 128, 128), 1, TPenStyle::Solid});
    canvas.Canvas()->Polyline(corners, 5);
    const QPoint first[2] = {corners[0], corners[2]};
    const QPoint second[2] = {corners[1], corners[3]};
    canvas.Canvas()->Polyline(first, 2);
    canvas.Canvas()->Polyline(second, 2);
    canvas.SetPen(kept);
}

void TBild32::DrawPicture(TScaleCanvas& canvas, const TKTLRotate90DIB& raster, TQDMetaFile* metafile, bool isBitmap,
                          double cx, double cy, double w, double h, double angle) {
    const TBrush brush = canvas.Brush();
    // The brush is cleared so that a picture never fills a background, then restored after
    // drawing.
    canvas.SetBrush(TBrush{brush.Color, TBrushStyle::Clear});
    if (isBitmap) {
        // A broken raster draws the crossed box at the same rounded angle it would use for its
        // pixels.
        if (raster.Broken())
            DrawPlaceholder(canvas, cx, cy, w, h, RoundAngle(angle));
        else
            raster.Draw(canvas, RoundAngle(angle), cx, cy, w, h);
    } else if (metafile && !metafile->IsEmpty()) {
        metafile->Draw(*canvas.Canvas(), canvas.XToDev(cx), canvas.YToDev(cy), canvas.LenToDev(w), canvas.LenToDev(h),
                       float(angle));
    } else if (!metafile) {
        DrawPlaceholder(canvas, cx, cy, w, h, angle);
    }
    canvas.SetBrush(brush);
}

void TBild32::DrawShape(TScaleCanvas& canvas, int) const {
    // A broken metafile is checked first: its holder was cleared, so drawing it would show
    // nothing.
    if (!isBitmap_ && !brokenMetafile_.isEmpty()) {
        DrawPlaceholder(canvas, CenterX(), CenterY(), Width(), Height(), Angle());
        return;
    }
    DrawPicture(canvas, raster_, metafile_.get(), isBitmap_, CenterX(), CenterY(), Width(), Height(), Angle());
}

QByteArray TBild32::Payload() const {
    // The order matches LoadPayload: raster bytes, then kept undecodable bytes, then the metafile
    // data, and an empty metafile gives empty bytes.
    if (isBitmap_) return raster_.Payload();
    if (!brokenMetafile_.isEmpty()) return brokenMetafile_;
    return metafile_->IsEmpty() ? QByteArray() : metafile_->Data();
}

bool TBild32::LoadPayload(bool isBitmap, const QByteArray& payload) {
    isBitmap_ = isBitmap;
    // Both holders and any kept bytes are cleared first, so nothing from an earlier picture
    // survives. An empty payload counts as success and leaves the chosen holder empty.
    raster_.Clear();
    metafile_->Clear();
    brokenMetafile_.clear();
    if (payload.isEmpty()) return true;
    if (isBitmap_) return raster_.LoadFromPayload(payload);
    try {
        metafile_->LoadFromBytes(payload);
        return true;
    } catch (const std::exception&) {
        metafile_->Clear();
        // Undecodable metafile bytes are kept so that saving writes them back unchanged.
        brokenMetafile_ = payload;
        return false;
    }
}

void TBild32::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    TBild32Record{isBitmap_, Payload()}.Write(stream);
}

void TBild32::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    TBild32Record record;
    record.Read(stream);
    // An unreadable picture is reported to the stream but does not stop the read; the figure stays
    // with its bytes kept.
    if (!LoadPayload(record.IsBitmap, record.Payload)) stream.ReportUnreadablePicture();
}

std::unique_ptr<TFigure> TBild32::Clone() const {
    auto clone = std::make_unique<TBild32>(Owner());
    clone->Assign(*this);
    return clone;
}

void TBild32::Assign(const TFigure& source) {
    TRechteck::Assign(source);
    const auto* picture = dynamic_cast<const TBild32*>(&source);
    // Sources that are not pictures, and self-assignment, leave the picture as it is after the
    // rectangle fields are copied.
    if (!picture || picture == this) return;
    isBitmap_ = picture->isBitmap_;
    brokenMetafile_.clear();
    if (isBitmap_) {
        raster_.Assign(picture->raster_);
    } else if (!picture->brokenMetafile_.isEmpty()) {
        brokenMetafile_ = picture->brokenMetafile_;
        metafile_->Clear();
    } else {
        metafile_->Assign(*picture->metafile_);
    }
}

void TBild32::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    stream.WriteByte(isBitmap_ ? 1 : 0);
    // A flag byte, then the payload, which is the same pair that LoadState reads back. A failed
    // decode on undo keeps the bytes just as reading a record does.
    stream.WriteBytes(Payload());
}

void TBild32::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    const bool isBitmap = stream.ReadByte() != 0;
    LoadPayload(isBitmap, stream.ReadBytes());
}

void TBild32::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    o[QStringLiteral("IsBitmap")] = isBitmap_ ? 1 : 0;
    const QByteArray payload = Payload();
    o[QStringLiteral("StoredBytes")] = double(payload.size());
    // An unreadable picture reports only its kind and the Unreadable flag, because no size or
    // bounds can be taken from it.
    if (Broken()) {
        o[QStringLiteral("PictureKind")] = isBitmap_ ? QStringLiteral("raster") : QStringLiteral("metafile");
        o[QStringLiteral("Unreadable")] = true;
        return;
    }
    if (isBitmap_) {
        o[QStringLiteral("PictureKind")] = QStringLiteral("raster");
        o[QStringLiteral("SourceExt")] = raster_.SourceExt();
        o[QStringLiteral("PixelWidth")] = raster_.SourceSize().width();
        o[QStringLiteral("PixelHeight")] = raster_.SourceSize().height();
        o[QStringLiteral("HasAlpha")] = raster_.HasAlpha();
        return;
    }
    const TMetaFileKind kind = metafile_->Kind();
    o[QStringLiteral("PictureKind")] = kind == TMetaFileKind::Emf   ? QStringLiteral("emf")
                                       : kind == TMetaFileKind::Wmf ? QStringLiteral("wmf")
                                                                    : QStringLiteral("metafile");
    const TRect bounds = metafile_->Bounds();
    o[QStringLiteral("MetafileBounds")] = QJsonObject{{QStringLiteral("Left"), bounds.Left},
                                                      {QStringLiteral("Top"), bounds.Top},
                                                      {QStringLiteral("Right"), bounds.Right},
                                                      {QStringLiteral("Bottom"), bounds.Bottom}};
}
