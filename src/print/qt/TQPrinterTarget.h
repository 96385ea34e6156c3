#pragma once

#include "print/cups/TCupsPrintTarget.h"

#include <QString>
#include <memory>

// Prints to a queue of the print system set up as the program's printer (TPrinterSupport): the
// paper, resolution and colour the print dialogs chose for it.
class TQPrinterTarget : public TCupsPrintTarget {
public:
    // Selects the printer by name (without one: the program's printer, else the default printer);
    // AppError when there is none.
    explicit TQPrinterTarget(const QString& printerName = {});
};

// The factory the label printer uses for printer queues (registered at start-up).
std::unique_ptr<TPrintTarget> CreateQPrinterTarget(const QString& printerName);
// Registers it; the designer calls this once.
void RegisterPrinterTargets();
