#pragma once

#include "controls/TLocalizerForm.h"
#include "document/TEtikett.h"
#include "print/TDruckPositionData.h"
#include "print/TPrintChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TLabelDocument;

// The print wizard for label sheets: printer, designs, count, and the labels missing from a
// sheet already used. The designs page is left out when the document has one design.
class TDlgDruckauswahl : public TLocalizerDialog {
    Q_OBJECT
public:
    enum Page { PrinterPage = 0, DesignsPage = 1, CountPage = 2, MissingPage = 3 };

    // The count and its kind come from the preset; every design is chosen at first.
    TDlgDruckauswahl(const TLabelDocument& document, const TSheetPrintChoices& preset, QWidget* parent = nullptr);

    TSheetPrintChoices Choices() const;
    // The entry "PDF file" is chosen: the job goes into a PDF file, not to a printer.
    bool PdfChosen() const;
    int CurrentPage() const;
    void Next();
    void Back();

    // One character per cell, row by row ("1" present, "0" missing); long enough for any sheet.
    QString PresentMask;
    static constexpr int kMaskLength = 1024;
    int CellCount() const;
    // The cell (from 1) under a point of the missing-labels picture; 0 when none is.
    int CellAt(const QPoint& point) const;
    // Where cell n (from 1) is drawn in the missing-labels picture.
    QRect CellRect(int cell) const;
    void ToggleCell(int cell);

    QStackedWidget* Pages;
    // printer
    QComboBox* cbDrucker;
    QPushButton* BtnEigenschaften;
    QLabel* lblStatus;
    QLabel* lblOffsetX;
    QLabel* lblOffsetY;
    QPushButton* BtnAendern;
    QCheckBox* cbScanlines;
    // designs
    QListWidget* lbDesigns;
    QPushButton* BtnAlle;
    // count
    QRadioButton* rbEtiketten;
    QSpinBox* edEtiketten;
    QRadioButton* rbSeiten;
    QSpinBox* edSeiten;
    QCheckBox* cbZusammen;
    // missing labels
    QWidget* pbFehlend;
    QPushButton* BtnKeineFehlen;
    QPushButton* BtnAlleFehlen;
    // navigation
    QPushButton* BtnZurueck;
    QPushButton* BtnWeiter;
    QPushButton* BtnAbbrechen;
    QPushButton* BtnDruckvorschau;

    void PaintMissing(QWidget* box) const;

private:
    void ShowPage(int page);
    bool PageOffered(int page) const;
    void PrinterChosen(int index);
    // The settings key of the chosen printer's options ("PDF" for the PDF file).
    QString OptionsKey() const;
    void ReadPrinterOptions();
    void UpdateCountMode();
    void UpdateButtons();
    void Finish();
    // Pixels per millimetre of the missing-labels picture.
    double MissingScale() const;
    QPoint PageOrigin() const;

    const TLabelDocument& document_;
    TEtikett sheet_;
    TDruckPositionData position_;
};
