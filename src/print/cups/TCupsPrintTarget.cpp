/*
 * Prints through the print system by drawing each job into a PDF file in a fresh temporary folder
 * through a TPdfFileTarget and, on EndJob, submitting that file to the named queue with copies,
 * paper and no-scaling options. Drop discards the PDF target and its folder; it runs on abort, on
 * failures of BeginJob and EndJob, after submission and in the destructor. The resolution comes
 * from the queue, clamped to 72..2400.
 */
#include "print/cups/TCupsPrintTarget.h"

#include "base/TLocalizer.h"
#include "platform/UserPrompt.h"
#include "print/TPdfFileTarget.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cups/cups.h>

// Two decimals in millimetres: a 100 x 50.5 mm page gives "Custom.100.00x50.50mm".
std::pair<QByteArray, QByteArray> CustomPaperOption(const QSizeF& pageMM) {
    return {QByteArrayLiteral("media"),
            QStringLiteral("Custom.%1x%2mm").arg(pageMM.width(), 0, 'f', 2).arg(pageMM.height(), 0, 'f', 2).toLatin1()};
}

TCupsPrintTarget::TCupsPrintTarget(std::unique_ptr<IPrinterQueue> queue) : queue_(std::move(queue)) {
    // A queue reporting 1200 keeps 1200; one reporting 5000 gets 2400 and one reporting 0 gets 72.
    dpi_ = std::clamp(queue_->Dpi(), 72, 2400);
}

TCupsPrintTarget::~TCupsPrintTarget() {
    Drop();
}

QString TCupsPrintTarget::PrinterName() const {
    return queue_->Name();
}

void TCupsPrintTarget::PreparePaper(const QSizeF& pageMM) {
    // A refused paper only warns; the job that follows is not stopped.
    if (!queue_->SelectPaper(pageMM))
        UserPrompt().ShowMessage(MessageType::Warning, LocFormat(QStringLiteral("IDS_PAPERNOTTAKEN"),
                                                                 {queue_->Name(), pageMM.width(), pageMM.height()}));
}

bool TCupsPrintTarget::BeginJob(const QString& title, const QSizeF& pageMM) {
    // Discards any job still open, so a repeated BeginJob starts from nothing.
    Drop();
    ClearError();
    // The queue's resolution, so that the canvas rounds to the dots the printer makes.
    dpi_ = std::clamp(queue_->Dpi(), 72, 2400);
    title_ = title;
    // Fixed now and sent with the file at EndJob.
    paper_ = queue_->PaperOption(pageMM);
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) {
        const QString reason = folder_->errorString();
        folder_.reset();
        return Fail(reason);
    }
    pdf_ = std::make_unique<TPdfFileTarget>(folder_->filePath(QStringLiteral("job.pdf")), dpi_);
    if (!pdf_->BeginJob(title, pageMM)) {
        const QString reason = pdf_->LastError();
        Drop();
        return Fail(reason);
    }
    return true;
}

bool TCupsPrintTarget::NewPage() {
    if (!pdf_) return Fail(QStringLiteral("No print job has been started."));
    // The PDF target's reason is copied into this target's error; the job stays open until EndJob
    // or AbortJob.
    return pdf_->NewPage() || Fail(pdf_->LastError());
}

bool TCupsPrintTarget::EndJob() {
    if (!pdf_) return Fail(QStringLiteral("No print job has been started."));
    // The PDF must be complete on disk before it is submitted; when it is not, nothing is sent.
    if (!pdf_->EndJob()) {
        const QString reason = pdf_->LastError();
        Drop();
        return Fail(reason);
    }
    const QByteArray printer = PrinterName().toUtf8();
    const QByteArray file = folder_->filePath(QStringLiteral("job.pdf")).toLocal8Bit();
    const QByteArray title = title_.toUtf8();
    // A count below 1 is sent as 1.
    const QByteArray copies = QByteArray::number(std::max(copies_, 1));
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", copies.constData(), count, &options);
    count = cupsAddOption(paper_.first.constData(), paper_.second.constData(), count, &options);
    // The pages already hold the whole sheet from the paper's corner: no scaling, no margins.
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.constData(), file.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    // Read before Drop; it is reported only when cupsPrintFile2 returned no job id.
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    // The folder and the file go whether or not the queue accepted the job.
    Drop();
    if (job <= 0) return Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(printer), reason));
    return true;
}

void TCupsPrintTarget::AbortJob() {
    Drop();
}

void TCupsPrintTarget::Drop() {
    // The inner target stops drawing before the folder holding its file is deleted.
    if (pdf_) pdf_->AbortJob();
    pdf_.reset();
    folder_.reset();
}

bool TCupsPrintTarget::JobActive() const {
    return pdf_ && pdf_->JobActive();
}

TCanvas* TCupsPrintTarget::Canvas() {
    return pdf_ ? pdf_->Canvas() : nullptr;
}

int TCupsPrintTarget::DpiX() const {
    return dpi_;
}

int TCupsPrintTarget::DpiY() const {
    return dpi_;
}

bool TCupsPrintTarget::IsColor() const {
    return queue_->IsColor();
}

int TCupsPrintTarget::MaxCopies() const {
    return queue_->MaxCopies();
}
