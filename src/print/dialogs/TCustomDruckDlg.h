#pragma once

#include "controls/TLocalizerForm.h"

#include <QPageLayout>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the two print dialogs for one label per page share: the printer with its type, location
// and comment, the number of copies, the print range and the row-by-row option. Cancel puts the
// printer and its paper back as they were when the dialog opened.
class TCustomDruckDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    // hasSelection enables the range "Selection".
    TCustomDruckDlg(bool hasSelection, QWidget* parent);

    int Copies() const;
    bool SelectionOnly() const;
    // The entry "PDF file" is chosen: the job goes into a PDF file, not to a printer.
    bool PdfChosen() const;

    QGroupBox* gbDrucker;
    QComboBox* cbDrucker;
    QPushButton* BtnEigenschaften;
    QLabel* lblTypWert;
    QLabel* lblOrtWert;
    QLabel* lblKommentarWert;
    QLabel* lblStatusWert;
    QGroupBox* gbAnzahl;
    QSpinBox* edAnzahl;
    QGroupBox* gbBereich;
    QRadioButton* rbAlle;
    QRadioButton* rbAuswahl;
    QCheckBox* cbScanlines;
    QPushButton* BtnOK;
    QPushButton* BtnAbbrechen;

protected:
    // The row below the range for what a dialog adds; then Finish() lays everything out.
    QGridLayout* RangeLayout() const { return rangeLayout_; }
    QGridLayout* OptionsLayout() const { return optionsLayout_; }
    void Finish();
    // The settings key of the chosen printer's options ("PDF" for the PDF file).
    QString OptionsKey() const;
    // Called after the printer changed and when the dialog opens.
    virtual void ReadPrinterOptions();
    // Stores the options on OK; false keeps the dialog open.
    virtual bool StoreOptions();
    void reject() override;

private:
    void PrinterChosen(int index);

    QGridLayout* rangeLayout_;
    QGridLayout* optionsLayout_;
    QDialogButtonBox* buttons_;
    QString startPrinter_;
    QPageLayout startLayout_;
};
