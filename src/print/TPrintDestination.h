#pragma once

#include <QString>

// Where a print job goes, as the print dialogs report it: a printer queue or a PDF file.
struct TPrintDestination {
    enum Kind { Printer, PdfFile };
    Kind Type = Printer;
    // The queue (empty: the program's printer) or the file.
    QString Name;

    static TPrintDestination ToPrinter(const QString& name = {}) { return {Printer, name}; }
    static TPrintDestination ToPdfFile(const QString& fileName) { return {PdfFile, fileName}; }
};

// The settings key of the options kept for printing into PDF files, in place of a printer's key.
inline QString PdfPrinterKey() {
    return QStringLiteral("PDF");
}
