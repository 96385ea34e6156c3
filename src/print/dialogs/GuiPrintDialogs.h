#pragma once

#include "print/TPrintInteraction.h"

class QWidget;
class TEtikett;
class TLabelDocument;

// The print dialogs of the label designer, for the label printer.
class TGuiPrintDialogs : public TPrintDialogs {
public:
    explicit TGuiPrintDialogs(QWidget* parent) : parent_(parent) {}
    bool RunSheetDialog(const TLabelDocument& document, TPrintTarget& target, TSheetPrintChoices& choices) override;
    bool RunPageDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                       TPagePrintChoices& choices) override;
    bool RunAreaDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                       TAreaPrintChoices& choices) override;

private:
    QWidget* parent_;
};

// Start-up of the label designer: printing goes to the print system's queues.
void RegisterPrintDialogs();

// The File menu's print commands. Failures raise AppError for the caller's error report.
// Prints the document on the program's printer after the matching dialog, with the progress
// window; false when the person cancelled.
bool PrintDocument(QWidget* window, const TLabelDocument& document);
// The print system's page set-up for the program's printer.
void ShowPrinterSetup(QWidget* window);
// The print position calibration, shown on the sheet.
void ShowPrintPosition(QWidget* window, const TEtikett& sheet);
