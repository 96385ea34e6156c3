/*
 * Loads, keeps and writes back the raw bytes of placeable Windows metafiles and enhanced
 * metafiles, reading only their headers for size and bounds, and builds the matrices through which
 * the players map record coordinates. A load reads the whole stream into memory through
 * ReadExactly and checks the header; only then are the stored bytes replaced, so a failed load
 * leaves a TQDWMF or TQDEMF as it was. TQDMetaFile peeks at the stream to choose one of the two
 * kinds and forwards each call to it. Recalc must run after the frame, destination, angle, mapping
 * state or units per millimetre change, because MapPoint and MapLength use only its cached
 * matrices.
 */
#include "render/TQDMetaFile.h"

#include "platform/BoundedFileRead.h"
#include "platform/MetaFileRecords.h"
#include "platform/Rounding.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The readers copy through memcpy, so unaligned offsets are fine, and convert from little-endian;
// callers must already know the bytes are there.
uint32_t ReadU32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}
int32_t ReadI32(const char* p) {
    return int32_t(ReadU32(p));
}
uint16_t ReadU16(const char* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return qFromLittleEndian(v);
}
int16_t ReadI16(const char* p) {
    return int16_t(ReadU16(p));
}

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kEmfSignature = 0x464D4520u;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kWmfHeaderSize = 18;
constexpr int kEmfHeaderSize = 100;
// No label holds a picture of this size; larger streams are refused before anything is allocated.
constexpr qint64 kMaxPictureBytes = qint64(256) << 20;

// Gives an empty array for a size of zero or less, a size above the limit, or a stream that ends
// early, so a short read never yields a partial picture; the callers' minimum-size checks then
// raise.
QByteArray ReadExactly(QIODevice& stream, qint64 size) {
    if (size <= 0 || size > kMaxPictureBytes) return {};
    QByteArray bytes = stream.read(size);
    if (bytes.size() != size) return {};
    return bytes;
}

} // namespace

// --- TCustomQDMetaFile

int TCustomQDMetaFile::Height() const {
    // The base reports a 1-by-1 size; TQDWMF, TQDEMF and TQDMetaFile override it.
    return 1;
}
int TCustomQDMetaFile::Width() const {
    return 1;
}

void TCustomQDMetaFile::LoadFromFile(const QString& name) {
    QByteArray bytes;
    QString reason;
    // Missing and failed reads raise with the reader's reason; any other result, such as a file
    // over the limit, goes on with no bytes, so the load below raises the format error instead.
    switch (ReadFileBounded(name, kMaxPictureBytes, &bytes, &reason)) {
    case FileReadResult::Ok:
        break;
    case FileReadResult::Missing:
    case FileReadResult::Failed:
        throw EMetaFileError(reason, name);
    default:
        // Too large, or no file to read: as bytes that are no picture.
        bytes.clear();
        break;
    }
    // The kind's own LoadFromStream does all the checking over this buffer; with no bytes
    // ReadExactly returns empty and the header test raises.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer, bytes.size());
}

void TCustomQDMetaFile::SaveToFile(const QString& name) const {
    QFile file(name);
    // Truncate drops any longer old contents; a failure to open raises with the file name before
    // anything is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw EMetaFileError(file.errorString(), name);
    SaveToStream(file);
}

void TCustomQDMetaFile::SetMetaFileHandle(const QByteArray&) {}

// Returns to the default mapping state and recomputes at once, so the cached matrices never lag
// behind the state.
void TCustomQDMetaFile::Reset() {
    state_ = TMappingState();
    Recalc();
}

void TCustomQDMetaFile::Recalc() {
    const TRect& f = frame_;
    const TRect& d = destination_;
    // A frame without extent maps as if it were one unit wide, so nothing divides by zero.
    const float fw = f.Right != f.Left ? float(f.Right - f.Left) : 1.0f;
    const float fh = f.Bottom != f.Top ? float(f.Bottom - f.Top) : 1.0f;
    // sx and sy scale frame units to destination units: frame (0,0,100,50) into destination
    // (10,20,210,120) gives sx = sy = 2, and the two translations take frame point (0,0) to
    // (10,20) and (100,50) to (210,120).
    const float sx = float(d.Right - d.Left) / fw, sy = float(d.Bottom - d.Top) / fh;

    frameMatrix_ = TMatrix();
    frameMatrix_.Translate(-float(f.Left), -float(f.Top));
    frameMatrix_.Scale(sx, sy);
    frameMatrix_.Translate(float(d.Left), float(d.Top));
    // The unturned copy is taken before the rotation; the turn is about the destination's centre,
    // found by integer division.
    frameMatrixNoRotation_ = frameMatrix_;
    if (angle_ != 0) frameMatrix_.RotateAt(float((d.Left + d.Right) / 2), float((d.Top + d.Bottom) / 2), angle_);
    // The scale-only matrix has no translation or rotation, so lengths map by scale alone.
    frameScaleMatrix_ = TMatrix();
    frameScaleMatrix_.Scale(sx, sy);

    // Logical to device as a device context maps: (p - window origin) * viewport / window extent
    // + viewport origin. Isotropic mapping keeps the aspect: the smaller ratio serves both axes.
    float rx = 1, ry = 1;
    const TMappingState& s = state_;
    if ((s.MapMode == 8 || s.MapMode == 7) && s.WindowExt.x() != 0 && s.WindowExt.y() != 0) {
        rx = float(s.ViewportExt.x()) / float(s.WindowExt.x());
        ry = float(s.ViewportExt.y()) / float(s.WindowExt.y());
        // Example: viewport (200, -100) over window (100, 100) gives rx = 2 and ry = -1; mode 7
        // then gives both the smaller magnitude 1 with their own signs, rx = 1 and ry = -1.
        if (s.MapMode == 7) {
            const float m = std::min(std::abs(rx), std::abs(ry));
            rx = std::copysign(m, rx);
            ry = std::copysign(m, ry);
        }
    } else if (s.MapMode >= 2 && s.MapMode <= 6 && unitsPerMmX_ > 0 && unitsPerMmY_ > 0) {
        // The metric and imperial modes: fixed logical units, the y axis pointing up.
        static constexpr double mmPerUnit[5] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
        // Mode 2 uses 0.1 mm per unit, so 10 frame units per mm give rx = 1 and ry = -1; every
        // other case, including modes 7 and 8 with a zero window extent, keeps both ratios at 1.
        rx = float(unitsPerMmX_ * mmPerUnit[s.MapMode - 2]);
        ry = float(-unitsPerMmY_ * mmPerUnit[s.MapMode - 2]);
    }
    // The extra scale factors multiply into the ratios; a zero window scale counts as 1 rather
    // than dividing by zero.
    rx *= s.ViewportScaleX / (s.WindowScaleX != 0 ? s.WindowScaleX : 1.0f);
    ry *= s.ViewportScaleY / (s.WindowScaleY != 0 ? s.WindowScaleY : 1.0f);

    // The world transform is used only in graphics mode 2; in any other mode it stays in the state
    // but has no effect.
    pageMatrix_ = s.GraphicsMode == 2 ? s.World : TMatrix();
    pageMatrix_.Translate(-float(s.WindowOrg.x()), -float(s.WindowOrg.y()));
    pageMatrix_.Scale(rx, ry);
    pageMatrix_.Translate(float(s.ViewportOrg.x()), float(s.ViewportOrg.y()));
    pageLengthMatrix_ = TMatrix();
    pageLengthMatrix_.Scale(rx, ry);

    // The combined matrices let each point be mapped by a single transform; the length matrix
    // holds only the scale parts, so lengths are neither moved by origins nor turned.
    pointMatrix_ = TMatrix::Multiply(frameMatrix_, pageMatrix_);
    pointMatrixNoRotation_ = TMatrix::Multiply(frameMatrixNoRotation_, pageMatrix_);
    lengthMatrix_ = TMatrix::Multiply(frameScaleMatrix_, pageLengthMatrix_);
}

QPoint TCustomQDMetaFile::MapPoint(double x, double y) const {
    // Results are rounded to whole device units by ToDeviceUnits.
    const QPointF p = pointMatrix_.Map(x, y);
    return {ToDeviceUnits(p.x()), ToDeviceUnits(p.y())};
}

QPoint TCustomQDMetaFile::MapLength(double dx, double dy) const {
    const QPointF p = lengthMatrix_.Map(dx, dy);
    return {ToDeviceUnits(p.x()), ToDeviceUnits(p.y())};
}

// --- TQDWMF

void TQDWMF::LoadFromStream(QIODevice& stream, qint64 size) {
    const QByteArray bytes = ReadExactly(stream, size);
    // The placeable header and the metafile header after it need at least 22 + 18 = 40 bytes; a
    // short or over-limit stream arrives here empty and is refused.
    if (bytes.size() < kPlaceableHeaderSize + kWmfHeaderSize)
        throw EMetaFileError(QStringLiteral("falsches WMF Format"));
    const char* p = bytes.constData();
    // The check word at offset 20 must equal the XOR of the ten 16-bit words before it, and the
    // key must match; data_ is replaced only after both tests pass.
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= ReadU16(p + 2 * i);
    if (ReadU32(p) != kPlaceableKey || sum != ReadU16(p + 20))
        throw EMetaFileError(QStringLiteral("falsches WMF Format"));
    data_ = bytes;
}

void TQDWMF::SaveToStream(QIODevice& stream) const {
    stream.write(data_);
}

TRect TQDWMF::Bounds() const {
    if (data_.isEmpty()) return {};
    const char* p = data_.constData();
    // The placeable header's signed 16-bit box at offsets 6 to 12, read as left, top, right,
    // bottom.
    return {ReadI16(p + 6), ReadI16(p + 8), ReadI16(p + 10), ReadI16(p + 12)};
}

int TQDWMF::Width() const {
    if (data_.isEmpty()) return 1;
    const TRect b = Bounds();
    // The absolute difference gives a positive size even when the stored edges are swapped.
    return std::abs(b.Right - b.Left);
}

int TQDWMF::Height() const {
    if (data_.isEmpty()) return 1;
    const TRect b = Bounds();
    return std::abs(b.Bottom - b.Top);
}

int TQDWMF::UnitsPerInch() const {
    return data_.isEmpty() ? 0 : ReadU16(data_.constData() + 14);
}

void TQDWMF::SetMetaFileHandle(const QByteArray&) {
    throw EMetaFileError(QStringLiteral("TQDWMF.SetMetaFileHandle: nur EMF Handles können zugewiesen werden"));
}

// --- TQDEMF

void TQDEMF::LoadFromStream(QIODevice& stream, qint64 size) {
    const QByteArray bytes = ReadExactly(stream, size);
    // Only the header length and the signature word at offset 40 are checked here; data_ changes
    // only after that test passes.
    if (bytes.size() < kEmfHeaderSize || ReadU32(bytes.constData() + 40) != kEmfSignature)
        throw EMetaFileError(QStringLiteral("falsches EMF Format"));
    data_ = bytes;
    const char* p = data_.constData();
    const double frame[4] = {double(ReadI32(p + 24)), double(ReadI32(p + 28)), double(ReadI32(p + 32)),
                             double(ReadI32(p + 36))};
    // The frame is in 0.01 mm: dividing by 100 gives millimetres, and multiplying by pixels per
    // millimetre gives pixels. Example: a right edge of 2540 with 96 px over 25.4 mm gives 2540 /
    // 100 / 25.4 * 96 = 96.
    double pxW = ReadI32(p + 72), pxH = ReadI32(p + 76), mmW = ReadI32(p + 80), mmH = ReadI32(p + 84);
    // A reference device without a size is taken as a 96-dpi screen.
    if (pxW <= 0 || mmW <= 0) pxW = 96, mmW = 25.4;
    if (pxH <= 0 || mmH <= 0) pxH = 96, mmH = 25.4;
    pixelFrame_ = {ToDeviceUnits(frame[0] / 100 / mmW * pxW), ToDeviceUnits(frame[1] / 100 / mmH * pxH),
                   ToDeviceUnits(frame[2] / 100 / mmW * pxW), ToDeviceUnits(frame[3] / 100 / mmH * pxH)};
}

void TQDEMF::SaveToStream(QIODevice& stream) const {
    stream.write(data_);
}

int TQDEMF::Width() const {
    return data_.isEmpty() ? 1 : pixelFrame_.Right - pixelFrame_.Left;
}
int TQDEMF::Height() const {
    return data_.isEmpty() ? 1 : pixelFrame_.Bottom - pixelFrame_.Top;
}

TRect TQDEMF::FrameHundredthsMm() const {
    if (data_.isEmpty()) return {};
    const char* p = data_.constData();
    return {ReadI32(p + 24), ReadI32(p + 28), ReadI32(p + 32), ReadI32(p + 36)};
}

void TQDEMF::SetMetaFileHandle(const QByteArray& emfBytes) {
    // Goes through LoadFromStream, so the same header checks apply and refused bytes leave the
    // current picture in place.
    QBuffer buffer;
    buffer.setData(emfBytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer, emfBytes.size());
}

// --- TQDMetaFile

TQDMetaFile::TQDMetaFile() = default;
TQDMetaFile::~TQDMetaFile() = default;

int TQDMetaFile::Height() const {
    return picture_ ? picture_->Height() : 1;
}
int TQDMetaFile::Width() const {
    return picture_ ? picture_->Width() : 1;
}

void TQDMetaFile::LoadFromStream(QIODevice& stream, qint64 size) {
    // The old picture is dropped first, so a failed load leaves this holder empty; peek reads up
    // to 44 bytes without moving the stream, so the chosen kind still reads from the start.
    picture_.reset();
    const QByteArray head = stream.peek(44);
    // Only bytes longer than the EMF header that carry both the header record type and the
    // signature are taken as EMF; everything else goes to the WMF loader, which raises if the
    // bytes are no placeable metafile.
    const bool emf = size > kEmfHeaderSize && head.size() >= 44 && ReadU32(head.constData()) == EMR_HEADER &&
                     ReadU32(head.constData() + 40) == kEmfSignature;
    std::unique_ptr<TCustomQDMetaFile> picture;
    if (emf)
        picture = std::make_unique<TQDEMF>();
    else
        picture = std::make_unique<TQDWMF>();
    picture->LoadFromStream(stream, size);
    picture_ = std::move(picture);
}

void TQDMetaFile::SaveToStream(QIODevice& stream) const {
    if (picture_) picture_->SaveToStream(stream);
}

void TQDMetaFile::Draw(TCanvas& canvas, int centreX, int centreY, int width, int height, float angle) {
    if (picture_) picture_->Draw(canvas, centreX, centreY, width, height, angle);
}

void TQDMetaFile::SetMetaFileHandle(const QByteArray& emfBytes) {
    // Unlike LoadFromStream, a refused load here keeps the current picture, because picture_ is
    // replaced only after success.
    auto picture = std::make_unique<TQDEMF>();
    picture->SetMetaFileHandle(emfBytes);
    picture_ = std::move(picture);
}

TMetaFileKind TQDMetaFile::Kind() const {
    return picture_ ? picture_->Kind() : TMetaFileKind::None;
}
TRect TQDMetaFile::Bounds() const {
    return picture_ ? picture_->Bounds() : TRect();
}
QByteArray TQDMetaFile::Data() const {
    return picture_ ? picture_->Data() : QByteArray();
}

void TQDMetaFile::LoadFromBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer, bytes.size());
}

void TQDMetaFile::Assign(const TCustomQDMetaFile& other) {
    // The copy goes through the other picture's stored bytes, so the kind is chosen again from
    // those bytes and the copy holds its own array.
    if (&other == this) return;
    if (other.IsEmpty()) {
        picture_.reset();
        return;
    }
    LoadFromBytes(other.Data());
}

void TQDMetaFile::Clear() {
    picture_.reset();
}
