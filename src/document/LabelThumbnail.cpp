#include "document/LabelThumbnail.h"

#include "document/TEtikett.h"
#include "document/TEtikettFiler.h"
#include "figures/TpvFigure.h"
#include "platform/AppError.h"
#include "platform/Rounding.h"
#include "platform/TValueStream.h"
#include "render/TBmpScaleCanvas.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace {

// The bitmap narrowed to the label's aspect and the scale that makes the label fill it. The
// outline's right and bottom lines lie on the label's far edges, so those are the last pixels:
// the side kept gives the scale, the narrowed side follows from it.
struct Fit {
    QSize size;
    double pixelsPerMM;
};

Fit FitLabel(QSize room, QSizeF label) {
    const double roomX = std::max(1, room.width() - 1), roomY = std::max(1, room.height() - 1);
    if (roomX * label.height() > roomY * label.width()) {
        const double perMM = roomY / label.height();
        const int width = std::clamp(RoundHalfEven(label.width() * perMM) + 1, 1, room.width());
        return {QSize(width, room.height()), perMM};
    }
    const double perMM = roomX / label.width();
    const int height = std::clamp(RoundHalfEven(label.height() * perMM) + 1, 1, room.height());
    return {QSize(room.width(), height), perMM};
}

// Reads up to the first design's figure records; false when there is none to read.
bool SkipToFirstDesign(TValueStream& stream) {
    if (stream.ReadLongint() < 1) return false;
    if (stream.ReadBlockByte() != TEtikettFiler::BlockDesign) return false;
    stream.ReadString(); // the design's name
    if (stream.ReadBlockByte() == TEtikettFiler::BlockDesignExtra) {
        const int32_t count = stream.ReadInteger();
        // Every String takes at least its tag byte.
        if (count < 0 || count > stream.BytesLeft() / 3) return false;
        for (qint64 i = 0; i < 3 * qint64(count); ++i)
            stream.ReadString();
    } else {
        stream.StepBack();
    }
    return true;
}

// Confines the canvas to the clipping area that holds the figure's centre, or frees it.
void SelectAreaClip(TScaleCanvas& canvas, const std::vector<TRegion>& regions, const TpvFigure& figure) {
    const QPoint centre = canvas.PointToDev(figure.CenterX(), figure.CenterY());
    for (const TRegion& region : regions)
        if (canvas.PtInArea(region, centre.x(), centre.y())) {
            canvas.Canvas()->SelectClipRegion(&region);
            return;
        }
    canvas.Canvas()->SelectClipRegion(nullptr);
}

// Draws the first design's figures until its end, a class byte without a light class, the record
// limit or damaged data; whatever was drawn before stays.
void DrawFirstDesign(TValueStream& stream, TScaleCanvas& canvas, const std::vector<TRegion>& regions) {
    try {
        if (!SkipToFirstDesign(stream)) return;
    } catch (const std::exception&) {
        return;
    }
    TThumbnailRecordReader reader(stream);
    while (std::unique_ptr<TpvFigure> figure = reader.ReadRecord()) {
        SelectAreaClip(canvas, regions, *figure);
        try {
            figure->Draw(canvas);
        } catch (const std::exception&) {
            break;
        }
        canvas.Canvas()->SelectClipRegion(nullptr);
        if (reader.Ended()) break;
    }
    canvas.Canvas()->SelectClipRegion(nullptr);
}

} // namespace

bool RenderLabelThumbnail(QImage& bitmap, const QByteArray& bytes) {
    if (bitmap.width() < 1 || bitmap.height() < 1) return false;
    TValueStream stream(bytes);
    stream.SetLenient(true);
    TEtikett sheet;
    try {
        double version = 0;
        std::optional<QByteArray> connection;
        if (!TEtikettFiler::ReadFileHeader(stream, version) || !TEtikettFiler::ReadUpToSheet(stream, connection))
            return false;
        sheet.ReadFromFiler(stream);
    } catch (const std::exception&) {
        return false; // no complete sheet definition
    }
    const QSizeF label = sheet.ShownLabelSize();
    if (!(label.width() > 0 && label.height() > 0 && std::isfinite(label.width()) && std::isfinite(label.height())))
        return false;

    const Fit fit = FitLabel(bitmap.size(), label);
    TBmpScaleCanvas canvas(fit.size.width(), fit.size.height());
    // Screen scaling with the zoom carrying the size, so that text figures size their fonts alike.
    canvas.Init(TCustomScaler::InitScreen);
    const float zoom = float(fit.pixelsPerMM / canvas.PixelsPerMMY());
    if (!(std::isfinite(zoom) && zoom > 0)) return false;
    canvas.SetZoom(zoom);

    sheet.DrawBackground(canvas, false);
    std::vector<TRegion> regions;
    sheet.BuildClipRegions(canvas, regions);
    DrawFirstDesign(stream, canvas, regions);
    sheet.DrawOutline(canvas);
    bitmap = canvas.Bitmap();
    return true;
}

bool RenderLabelFileThumbnail(QImage& bitmap, const QString& fileName) {
    QByteArray bytes;
    try {
        bytes = TEtikettFiler::ReadLabelFile(fileName);
    } catch (const AppError&) {
        return false;
    }
    return RenderLabelThumbnail(bitmap, bytes);
}
