/*
 * A file-open dialog for label files that adds a square preview pane and an on/off check box to
 * the right of the toolkit's own dialog. Each change of the current file calls ShowPreview, which
 * renders a thumbnail through Preview unless previews are off. The check box starts from the
 * stored setting and, when toggled, stores the new state and redraws the preview. GetOpenFileName
 * runs the dialog modally and returns the chosen path.
 */
#include "editor/dialogs/TOpenLabelDialog.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "document/LabelThumbnail.h"
#include "editor/LabelFileFilters.h"
#include "platform/AppError.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kPaneSide = 200;

} // namespace

TOpenLabelDialog::TOpenLabelDialog(QWidget* parent, const QString& folder)
    : QFileDialog(parent, LocText(QStringLiteral("IDS_MASTERMSG1")), folder) {
    setObjectName(QStringLiteral("OpenDialog"));
    // The preview pane needs the toolkit's own dialog: a desktop portal's cannot take one.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(LabelFileFilters());

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(6, 0, 0, 0);
    preview_ = new QLabel(side);
    preview_->setObjectName(QStringLiteral("pbPreview"));
    preview_->setFixedSize(kPaneSide, kPaneSide);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    previewOn_ = new QCheckBox(LocText(QStringLiteral("IDS_OPVorschau")), side);
    previewOn_->setObjectName(QStringLiteral("cbPreview"));
    previewOn_->setChecked(Settings().ReadBool(SettingsKeys::kGeneral, SettingsKeys::kOpenPreview, true));
    column->addWidget(preview_);
    column->addWidget(previewOn_);
    column->addStretch(1);
    // The side column goes into a new grid column spanning all rows; if the dialog's layout is not
    // a grid, the pane is added to no layout.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(side, 0, grid->columnCount(), -1, 1);

    connect(this, &QFileDialog::currentChanged, this, &TOpenLabelDialog::ShowPreview);
    connect(previewOn_, &QCheckBox::toggled, this, [this](bool on) {
        // A failed write of the setting is ignored, so the preview still follows the check box.
        try {
            Settings().WriteBool(SettingsKeys::kGeneral, SettingsKeys::kOpenPreview, on);
        } catch (const AppError&) {
        }
        const QStringList files = selectedFiles();
        // Redraws for the first selected file, or clears the pane when none is selected.
        ShowPreview(files.isEmpty() ? QString() : files.front());
    });
}

QImage TOpenLabelDialog::Preview(const QString& path, QSize pane) {
    QImage picture(pane, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The thumbnail is 20 px smaller each way, so a 200 px pane gets a 180×180 picture at (10, 10)
    // with a white margin.
    QImage thumbnail(pane - QSize(20, 20), QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    // Folders, missing files and failed renders give a null image, which ShowPreview turns into an
    // empty pane.
    if (!QFileInfo(path).isFile() || !RenderLabelFileThumbnail(thumbnail, path)) return QImage();
    QPainter painter(&picture);
    painter.drawImage((pane.width() - thumbnail.width()) / 2, (pane.height() - thumbnail.height()) / 2, thumbnail);
    return picture;
}

void TOpenLabelDialog::ShowPreview(const QString& path) {
    // Turning previews off or having no current file empties the pane without rendering.
    if (!previewOn_->isChecked() || path.isEmpty()) {
        preview_->clear();
        return;
    }
    const QImage image = Preview(path, preview_->size());
    if (image.isNull())
        preview_->clear();
    else
        preview_->setPixmap(QPixmap::fromImage(image));
}

QString TOpenLabelDialog::GetOpenFileName(QWidget* parent, const QString& folder) {
    TOpenLabelDialog dialog(parent, folder);
    // Cancel, or an accept with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
}
