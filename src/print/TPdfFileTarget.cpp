/*
 * Writes a print job into a PDF file through three layers that BeginJob builds in order: a
 * QSaveFile, a QPdfWriter on that file, and a painting canvas on the writer. The teardown in
 * EndJob and Drop runs in the reverse order. EndJob commits the save file only when no write error
 * occurred. Drop cancels writing so the target file stays as it was. Each failure returns false
 * through Fail with a reason that names the file.
 */
#include "print/TPdfFileTarget.h"

#include "platform/TPainterCanvas.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

TPdfFileTarget::TPdfFileTarget(QString fileName, int dpi) : fileName_(std::move(fileName)), dpi_(dpi) {}

TPdfFileTarget::~TPdfFileTarget() {
    Drop();
}

bool TPdfFileTarget::BeginJob(const QString& title, const QSizeF& pageMM) {
    // Starting a job discards any job still open, together with its unwritten file.
    Drop();
    ClearError();
    // The negated test also rejects NaN sizes, since every comparison with NaN is false.
    if (!(pageMM.width() > 0 && pageMM.height() > 0 && pageMM.width() < 10000 && pageMM.height() < 10000))
        return Fail(
            QStringLiteral("The page size %1 x %2 mm cannot be printed.").arg(pageMM.width()).arg(pageMM.height()));
    file_ = std::make_unique<QSaveFile>(fileName_);
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString reason = QStringLiteral("%1: %2").arg(fileName_, file_->errorString());
        // The file is released before Fail so JobActive reports no job.
        file_.reset();
        return Fail(reason);
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setTitle(title);
    writer_->setCreator(title);
    writer_->setResolution(dpi_);
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_->setPageSize(QPageSize(pageMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = dpi_;
    caps.Printer = true;
    // Page size in device dots, rounded: 210 mm at 600 dpi is 210 / 25.4 * 600 ≈ 4960.6, so 4961.
    caps.Size = QSize(int(std::lround(pageMM.width() / 25.4 * dpi_)), int(std::lround(pageMM.height() / 25.4 * dpi_)));
    canvas_ = std::make_unique<TPainterCanvas>(writer_.get(), caps);
    if (!canvas_->IsActive()) {
        Drop();
        return Fail(QStringLiteral("%1: the PDF file cannot be started.").arg(fileName_));
    }
    return true;
}

bool TPdfFileTarget::NewPage() {
    if (!canvas_) return Fail(QStringLiteral("No print job has been started."));
    if (!writer_->newPage()) return Fail(QStringLiteral("%1: a new page cannot be started.").arg(fileName_));
    return true;
}

bool TPdfFileTarget::EndJob() {
    if (!canvas_) return Fail(QStringLiteral("No print job has been started."));
    // The canvas ends and the writer is destroyed before the commit, so the painter's last output
    // reaches the file first.
    canvas_->End();
    canvas_.reset();
    writer_.reset();
    const bool written = file_->error() == QFileDevice::NoError && file_->commit();
    // The reason is read before the file object is destroyed.
    const QString reason = file_->errorString();
    file_.reset();
    if (!written) return Fail(QStringLiteral("%1: %2").arg(fileName_, reason));
    return true;
}

void TPdfFileTarget::AbortJob() {
    Drop();
}

void TPdfFileTarget::Drop() {
    if (canvas_) canvas_->End();
    canvas_.reset();
    writer_.reset();
    // Cancelling before destruction makes sure the temporary file is never committed over the
    // target.
    if (file_) file_->cancelWriting();
    file_.reset(); // removes the temporary file
}

TCanvas* TPdfFileTarget::Canvas() {
    return canvas_.get();
}
