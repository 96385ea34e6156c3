#pragma once

#include "print/TPrintInteraction.h"

#include <utility>

class QWidget;
class TEtikett;
class TDestinationTarget;
class TLabelDocument;

// The print dialogs of the label designer, for the label printer. When the person chooses the PDF
// file, its name is asked after the dialog, and the destination target is switched to it (or back
// to the printer); without a destination target the choice is only reported.
class TGuiPrintDialogs : public TPrintDialogs {
public:
    // suggestedPdf: where the question for the PDF file starts.
    explicit TGuiPrintDialogs(QWidget* parent, TDestinationTarget* destination = nullptr, QString suggestedPdf = {})
        : parent_(parent), destination_(destination), suggestedPdf_(std::move(suggestedPdf)) {}
    bool RunSheetDialog(const TLabelDocument& document, TPrintTarget& target, TSheetPrintChoices& choices) override;
    bool RunPageDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                       TPagePrintChoices& choices) override;
    bool RunAreaDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                       TAreaPrintChoices& choices) override;

private:
    // After the dialog's OK; false when the person cancelled the question for the file.
    bool TakeDestination(bool pdf);

    QWidget* parent_;
    TDestinationTarget* destination_;
    QString suggestedPdf_;
};

// Start-up of the label designer: printing goes to the print system's queues.
void RegisterPrintDialogs();

// The File menu's print commands. Failures raise AppError for the caller's error report.
// Prints the document on the program's printer or into a PDF file, as chosen in the matching
// dialog, with the progress window; false when the person cancelled. The PDF file is suggested
// beside the document's file.
bool PrintDocument(QWidget* window, const TLabelDocument& document, const QString& documentPath = {});
// The print system's page set-up for the program's printer.
void ShowPrinterSetup(QWidget* window);
// The print position calibration, shown on the sheet.
void ShowPrintPosition(QWidget* window, const TEtikett& sheet);
