#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The entry "PDF file" that the print dialogs offer after the printers, and the question for the
// file's name that follows when it is chosen.

// The entry's text and the description the dialogs show for it.
QString PdfEntryText();
QString PdfEntryComment();

// Fills a printer list: the printers in the given order, then the PDF entry. The current printer
// is selected, else the first one; without printers the PDF entry is.
void FillPrinterList(QComboBox* list, const QStringList& printers, const QString& current);
bool IsPdfEntry(const QComboBox* list, int index);

// A PDF file beside the document, named after it; in the documents folder for a document never
// saved.
QString SuggestedPdfFileName(const QString& documentPath, const QString& fallbackName);

// Asks for the name of the PDF file to print into, starting at the suggestion; empty when the
// person cancelled. Tests answer through SetPdfFileAsker instead of a file dialog.
using PdfFileAsker = QString (*)(QWidget* parent, const QString& suggested);
QString AskPdfFileName(QWidget* parent, const QString& suggested);
// nullptr brings back the file dialog.
void SetPdfFileAsker(PdfFileAsker asker);
