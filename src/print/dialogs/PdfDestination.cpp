/*
 * Offers PDF output in the print dialogs: printer lists get a PDF entry marked by a private item
 * role, a file name is suggested from the document, and AskPdfFileName asks either through a save
 * dialog or through the function a test installs with SetPdfFileAsker. Texts come from one
 * localisation section, with the German text registered as default before each lookup.
 */
#include "print/dialogs/PdfDestination.h"

#include "base/TLocalizer.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The texts live with the save dialog's.
const QString kSection = QStringLiteral("dlgPdfSpeichern");
// Marks the PDF entry in a printer list, whatever its text.
constexpr int kPdfRole = Qt::UserRole + 1;

// Set only through SetPdfFileAsker; null means the real file dialog.
PdfFileAsker g_asker = nullptr;

QString Text(const QString& key, const QString& german) {
    // Registered first, so a missing translation still yields the German text.
    SetSectionDefaultText(kSection, key, german);
    return LocSectionText(kSection, key);
}

QString AskWithFileDialog(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, Text(QStringLiteral("Titel"), QStringLiteral("In PDF-Datei drucken")));
    dialog.setObjectName(QStringLiteral("dlgPdfSpeichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Text(QStringLiteral("FilterPdf"), QStringLiteral("PDF-Dateien")) + QStringLiteral(" (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    // Rejecting the dialog or choosing nothing gives an empty name, which callers take as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString PdfEntryText() {
    return Text(QStringLiteral("Eintrag"), QStringLiteral("PDF-Datei"));
}

QString PdfEntryComment() {
    return Text(QStringLiteral("Kommentar"), QStringLiteral("Druckt die Etiketten in eine PDF-Datei."));
}

void FillPrinterList(QComboBox* list, const QStringList& printers, const QString& current) {
    list->clear();
    list->addItems(printers);
    list->addItem(PdfEntryText());
    // The role, not the text, marks the entry, so a printer named like the entry is not taken for
    // it.
    list->setItemData(list->count() - 1, true, kPdfRole);
    const int at = int(printers.indexOf(current));
    // A current printer missing from the list falls back to index 0, which is the PDF entry when
    // there are no printers.
    list->setCurrentIndex(at >= 0 ? at : 0);
}

bool IsPdfEntry(const QComboBox* list, int index) {
    return index >= 0 && list->itemData(index, kPdfRole).toBool();
}

QString SuggestedPdfFileName(const QString& documentPath, const QString& fallbackName) {
    if (!documentPath.isEmpty()) {
        const QFileInfo info(documentPath);
        // completeBaseName drops only the last suffix: /a/labels.v2.lbl gives /a/labels.v2.pdf.
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(fallbackName + QStringLiteral(".pdf"));
}

QString AskPdfFileName(QWidget* parent, const QString& suggested) {
    return g_asker ? g_asker(parent, suggested) : AskWithFileDialog(parent, suggested);
}

void SetPdfFileAsker(PdfFileAsker asker) {
    g_asker = asker;
}
