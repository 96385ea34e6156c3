/*
 * Connects the label printer's print target to the program's shared printer. ProgramPrinterQueue
 * implements IPrinterQueue: it selects a printer in TPrinterSupport when it is constructed and
 * forwards each query to that instance. TQPrinterTarget hands such a queue to TCupsPrintTarget,
 * and RegisterPrinterTargets installs CreateQPrinterTarget as the factory.
 */
#include "print/qt/TQPrinterTarget.h"

#include "base/TLocalizer.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"
#include "print/qt/TPrinterSupport.h"

#include <QPrinter>
#include <cmath>

namespace {

// The program's printer as the queue of a print target.
class ProgramPrinterQueue : public IPrinterQueue {
public:
    explicit ProgramPrinterQueue(const QString& printerName) {
        TPrinterSupport& support = TPrinterSupport::Instance();
        // Without a name: the printer the program uses, else the print system's default.
        QString name = printerName.isEmpty() ? support.PrinterName() : printerName;
        if (name.isEmpty()) name = TPrinterSupport::DefaultPrinterName();
        if (name.isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
        // The printer is switched only when the name differs, so an already chosen printer keeps
        // its paper and settings; an unknown name throws with that name in the message.
        if (support.PrinterName() != name && !support.SelectPrinter(name))
            throw AppError(LocFormat(QStringLiteral("IDS_PRINTERUNKNOWN"), {name}));
    }
    QString Name() const override { return TPrinterSupport::Instance().PrinterName(); }
    // Only the horizontal resolution is reported.
    int Dpi() const override { return TPrinterSupport::Instance().DpiX(); }
    bool IsColor() const override { return TPrinterSupport::Instance().IsColor(); }
    int MaxCopies() const override { return TPrinterSupport::Instance().MaxCopies(); }
    bool SelectPaper(const QSizeF& pageMM) override {
        TPrinterSupport& support = TPrinterSupport::Instance();
        // The shared printer is reset to portrait before the paper is chosen and stays in portrait
        // afterwards.
        support.Printer().setPageOrientation(QPageLayout::Portrait);
        return support.SetPaperSize(pageMM.width(), pageMM.height());
    }
    // The paper the printer has for the page, by its own name; a custom size otherwise.
    std::pair<QByteArray, QByteArray> PaperOption(const QSizeF& pageMM) const override {
        const QPageSize chosen = TPrinterSupport::Instance().Printer().pageLayout().pageSize();
        const QSizeF chosenMM = chosen.size(QPageSize::Millimeter);
        // The named paper is used only when it is a standard size within 2 mm of the page in both
        // directions. For example, A4 (210 × 297) serves a 210.5 × 296 page. Custom sizes and
        // mismatches go to CustomPaperOption.
        if (chosen.id() != QPageSize::Custom && std::abs(chosenMM.width() - pageMM.width()) < 2 &&
            std::abs(chosenMM.height() - pageMM.height()) < 2)
            return {QByteArrayLiteral("PageSize"), chosen.key().toUtf8()};
        return CustomPaperOption(pageMM);
    }
};

} // namespace

TQPrinterTarget::TQPrinterTarget(const QString& printerName)
    : TCupsPrintTarget(std::make_unique<ProgramPrinterQueue>(printerName)) {}

std::unique_ptr<TPrintTarget> CreateQPrinterTarget(const QString& printerName) {
    return std::make_unique<TQPrinterTarget>(printerName);
}

void RegisterPrinterTargets() {
    SetPrinterTargetFactory(&CreateQPrinterTarget);
}
