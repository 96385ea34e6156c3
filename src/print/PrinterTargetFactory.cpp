/*
 * Keeps one process-wide printer back end as a plain function pointer and turns a destination into
 * a print target. PDF destinations are built here; any other destination's name goes to the back
 * end. A missing back end, a null target from it, or a PDF destination without a file name raises
 * AppError.
 */
#include "print/PrinterTargetFactory.h"

#include "platform/AppError.h"
#include "print/TPdfFileTarget.h"
#include "print/TPrintTarget.h"

namespace {
PrinterTargetFactory g_factory = nullptr;
}

void SetPrinterTargetFactory(PrinterTargetFactory factory) {
    g_factory = factory;
}

bool HasPrinterTargetFactory() {
    return g_factory != nullptr;
}

std::unique_ptr<TPrintTarget> CreatePrinterTarget(const QString& printerName) {
    if (!g_factory) throw AppError(QStringLiteral("printing to a printer is not available"));
    std::unique_ptr<TPrintTarget> target = g_factory(printerName);
    if (!target) throw AppError(QStringLiteral("printing to a printer is not available"));
    return target;
}

std::unique_ptr<TPrintTarget> CreatePrintTarget(const TPrintDestination& destination) {
    if (destination.Type == TPrintDestination::PdfFile) {
        if (destination.Name.isEmpty()) throw AppError(QStringLiteral("no file name for the PDF file"));
        return std::make_unique<TPdfFileTarget>(destination.Name);
    }
    return CreatePrinterTarget(destination.Name);
}
