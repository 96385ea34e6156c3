#include "print/qt/TQPrinterTarget.h"

#include "base/TLocalizer.h"
#include "platform/AppError.h"
#include "platform/UserPrompt.h"
#include "print/PrinterTargetFactory.h"
#include "print/TPdfFileTarget.h"
#include "print/qt/TPrinterSupport.h"

#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <QTemporaryDir>
#include <cups/cups.h>

namespace {

QString CupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

TQPrinterTarget::TQPrinterTarget(const QString& printerName) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    const QString name = printerName.isEmpty() ? TPrinterSupport::DefaultPrinterName() : printerName;
    if (name.isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
    if (support.PrinterName() != name && !support.SelectPrinter(name))
        throw AppError(LocFormat(QStringLiteral("IDS_PRINTSUPP5"), {name}));
    dpi_ = std::clamp(support.DpiX(), 72, 2400);
}

TQPrinterTarget::~TQPrinterTarget() {
    Drop();
}

QString TQPrinterTarget::PrinterName() const {
    return TPrinterSupport::Instance().PrinterName();
}

void TQPrinterTarget::PreparePaper(const QSizeF& pageMM) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    support.Printer().setPageOrientation(QPageLayout::Portrait);
    if (!support.SetPaperSize(pageMM.width(), pageMM.height()))
        UserPrompt().ShowMessage(MessageType::Warning, LocFormat(QStringLiteral("IDS_PRINTSUPP6"),
                                           {support.PrinterName(), pageMM.width(), pageMM.height()}));
}

bool TQPrinterTarget::BeginJob(const QString& title, const QSizeF& pageMM) {
    Drop();
    ClearError();
    TPrinterSupport& support = TPrinterSupport::Instance();
    // The printer's resolution, so that the canvas rounds to the dots the printer makes.
    dpi_ = std::clamp(support.DpiX(), 72, 2400);
    title_ = title;
    pageMM_ = pageMM;
    // The paper the printer has for the page, by its own name; a custom size otherwise.
    paperKey_.clear();
    const QPageSize chosen = support.Printer().pageLayout().pageSize();
    const QSizeF chosenMM = chosen.size(QPageSize::Millimeter);
    if (chosen.id() != QPageSize::Custom && std::abs(chosenMM.width() - pageMM.width()) < 2 &&
        std::abs(chosenMM.height() - pageMM.height()) < 2)
        paperKey_ = chosen.key();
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

bool TQPrinterTarget::NewPage() {
    if (!pdf_) return Fail(QStringLiteral("No print job has been started."));
    return pdf_->NewPage() || Fail(pdf_->LastError());
}

bool TQPrinterTarget::EndJob() {
    if (!pdf_) return Fail(QStringLiteral("No print job has been started."));
    if (!pdf_->EndJob()) {
        const QString reason = pdf_->LastError();
        Drop();
        return Fail(reason);
    }
    const QByteArray printer = PrinterName().toUtf8();
    const QByteArray file = folder_->filePath(QStringLiteral("job.pdf")).toLocal8Bit();
    const QByteArray title = title_.toUtf8();
    const QByteArray copies = QByteArray::number(std::max(copies_, 1));
    const QByteArray media = paperKey_.isEmpty() ? QStringLiteral("Custom.%1x%2mm")
                                                       .arg(pageMM_.width(), 0, 'f', 2)
                                                       .arg(pageMM_.height(), 0, 'f', 2)
                                                       .toLatin1()
                                                 : paperKey_.toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", copies.constData(), count, &options);
    count = cupsAddOption(paperKey_.isEmpty() ? "media" : "PageSize", media.constData(), count, &options);
    // The pages already hold the whole sheet from the paper's corner: no scaling, no margins.
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.constData(), file.constData(), title.constData(), count,
                                   options);
    cupsFreeOptions(count, options);
    const QString reason = CupsError();
    Drop();
    if (job <= 0) return Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(printer), reason));
    return true;
}

void TQPrinterTarget::AbortJob() {
    Drop();
}

void TQPrinterTarget::Drop() {
    if (pdf_) pdf_->AbortJob();
    pdf_.reset();
    folder_.reset();
}

bool TQPrinterTarget::JobActive() const {
    return pdf_ && pdf_->JobActive();
}

TCanvas* TQPrinterTarget::Canvas() {
    return pdf_ ? pdf_->Canvas() : nullptr;
}

int TQPrinterTarget::DpiX() const {
    return dpi_;
}

int TQPrinterTarget::DpiY() const {
    return dpi_;
}

bool TQPrinterTarget::IsColor() const {
    return TPrinterSupport::Instance().IsColor();
}

int TQPrinterTarget::MaxCopies() const {
    return TPrinterSupport::Instance().MaxCopies();
}

std::unique_ptr<TPrintTarget> CreateQPrinterTarget(const QString& printerName) {
    return std::make_unique<TQPrinterTarget>(printerName);
}

void RegisterPrinterTargets() {
    SetPrinterTargetFactory(&CreateQPrinterTarget);
}
