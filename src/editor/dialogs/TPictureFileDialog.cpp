/*
 * Shows the picture open dialog with a preview square beside the file list, and remembers the last
 * folder a picture was taken from. The constructor turns off the native dialog so it can add its
 * own label to the dialog's grid, then connects currentChanged to ShowPreview. ShowPreview passes
 * each highlighted file to PreviewOf, which reads at most MaxPictureFileBytes. PreviewOf draws a
 * metafile onto a canvas of its own, and decodes and scales any other picture. GetPictureFile runs
 * the dialog modally and stores the chosen file's folder in gLastFolder, which later dialogs open
 * in.
 */
#include "editor/dialogs/TPictureFileDialog.h"

#include "base/TLocalizer.h"
#include "figures/TKTLRotate90DIB.h"
#include "platform/BoundedFileRead.h"
#include "platform/DIBImaging.h"
#include "platform/PictureFilter.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TQDMetaFile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

namespace {

// Side of the preview square in pixels; the label is 8 pixels larger so the frame has room.
constexpr int kPreviewSide = 200;
// Shared by every dialog of this file; only GetPictureFile writes it, and only after a file was
// accepted.
QString gLastFolder;

// A picture of the file fitted into the preview square; null when it is none we read.
QImage PreviewOf(const QString& path) {
    QByteArray bytes;
    // A file that is too large or cannot be read gets no preview rather than an error.
    if (ReadFileBounded(path, MaxPictureFileBytes, &bytes) != FileReadResult::Ok) return {};
    try {
        if (IsMetafileName(path)) {
            TQDMetaFile meta;
            meta.LoadFromBytes(bytes);
            const double w = std::max(1, meta.Width()), h = std::max(1, meta.Height());
            // The larger side is scaled to 200: a 400 x 100 metafile gives f = 0.5 and a 200 x 50
            // canvas.
            const double f = kPreviewSide / std::max(w, h);
            TBmpScaleCanvas canvas(std::max(1, int(w * f)), std::max(1, int(h * f)));
            meta.Draw(*canvas.Canvas(), canvas.Width() / 2, canvas.Height() / 2, canvas.Width(), canvas.Height(), 0);
            return canvas.Bitmap().copy();
        }
        // Raster pictures are decoded from the same bounded bytes; any decoding exception lands in
        // the catch below and gives a null image.
        const QImage image = BitmapFromDIB(DecodePictureBounded(bytes));
        return image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

TPictureFileDialog::TPictureFileDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("dlgBildOeffnen"));
    // The preview needs the dialog's own widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(NameFilters());
    if (!gLastFolder.isEmpty()) setDirectory(gLastFolder);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("imgVorschau"));
    preview_->setFixedSize(kPreviewSide + 8, kPreviewSide + 8);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    // The preview takes a new column to the right, from row 1 down across the remaining rows;
    // without a grid layout it is never placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(preview_, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    connect(this, &QFileDialog::currentChanged, this, &TPictureFileDialog::ShowPreview);
    // Room for the file list's columns beside the preview.
    resize(std::max(width(), 860), std::max(height(), 480));
}

QStringList TPictureFileDialog::NameFilters() {
    const QString section = QStringLiteral("dlgBildOeffnen");
    SetSectionDefaultText(section, QStringLiteral("FilterBilder"), QStringLiteral("Bilder"));
    SetSectionDefaultText(section, QStringLiteral("FilterAlle"), QStringLiteral("Alle Dateien"));
    // Suffixes "bmp" and "png" give "*.bmp *.png".
    const QString patterns = QStringLiteral("*.") + PictureFileSuffixes().join(QStringLiteral(" *."));
    return {LocSectionText(section, QStringLiteral("FilterBilder")) + QStringLiteral(" (") + patterns + u')',
            LocSectionText(section, QStringLiteral("FilterAlle")) + QStringLiteral(" (*)")};
}

void TPictureFileDialog::ShowPreview(const QString& path) {
    // Folders and vanished paths clear the pane instead of trying to read them.
    const QImage image = QFileInfo(path).isFile() ? PreviewOf(path) : QImage();
    preview_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

QString TPictureFileDialog::GetPictureFile(QWidget* parent) {
    TPictureFileDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().constFirst();
    gLastFolder = QFileInfo(file).absolutePath();
    return file;
}
