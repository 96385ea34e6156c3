#pragma once

#include "print/TPrintDestination.h"

#include <QString>
#include <memory>

class TPrintTarget;

// The printer queues are reached through a back end that the program's start-up registers (the
// core knows no printer system). An empty name means the default printer.
using PrinterTargetFactory = std::unique_ptr<TPrintTarget> (*)(const QString& printerName);

void SetPrinterTargetFactory(PrinterTargetFactory factory);
bool HasPrinterTargetFactory();
// The target for the printer; raises AppError "printing to a printer is not available" when no
// back end is registered, or the back end's own error.
std::unique_ptr<TPrintTarget> CreatePrinterTarget(const QString& printerName);
// The target for a destination: a PDF file or, through the back end, a printer.
std::unique_ptr<TPrintTarget> CreatePrintTarget(const TPrintDestination& destination);
