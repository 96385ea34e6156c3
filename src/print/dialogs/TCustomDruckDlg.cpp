/*
 * The print dialog base: a printer list with its details, copies, print range and the bitmap
 * scanline option. A derived constructor puts its controls into RangeLayout or OptionsLayout and
 * then calls Finish, which lays everything out, reads the printer's options and localizes the
 * dialog. Choosing a printer hands its name to TPrinterSupport at once. OK accepts only when
 * StoreOptions returns true, and reject restores the printer name and page layout noted in the
 * constructor.
 */
#include "print/dialogs/TCustomDruckDlg.h"

#include "base/TLocalizer.h"
#include "controls/DialogButtons.h"
#include "controls/ErrorReport.h"
#include "print/TPrintDestination.h"
#include "print/dialogs/PdfDestination.h"
#include "print/qt/TPrinterOptions.h"
#include "print/qt/TPrinterSupport.h"
#include "render/TFillData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TCustomDruckDlg::TCustomDruckDlg(bool hasSelection, QWidget* parent) : TLocalizerDialog(parent) {
    setWindowTitle(QStringLiteral("Drucken"));
    TPrinterSupport& support = TPrinterSupport::Instance();
    // The printer name and page layout are noted here so that reject can put them back.
    startPrinter_ = support.PrinterName();
    startLayout_ = support.Printer().pageLayout();

    gbDrucker = new QGroupBox(QStringLiteral("Drucker"), this);
    gbDrucker->setObjectName(QStringLiteral("gbDrucker"));
    cbDrucker = new QComboBox(gbDrucker);
    cbDrucker->setObjectName(QStringLiteral("cbDrucker"));
    // In the print system's order.
    FillPrinterList(cbDrucker, TPrinterSupport::PrinterNames(), startPrinter_);
    BtnEigenschaften = new QPushButton(QStringLiteral("&Eigenschaften"), gbDrucker);
    BtnEigenschaften->setObjectName(QStringLiteral("BtnEigenschaften"));
    BtnEigenschaften->setAutoDefault(false);
    auto* printerLayout = new QGridLayout(gbDrucker);
    printerLayout->addWidget(cbDrucker, 0, 0, 1, 2);
    printerLayout->addWidget(BtnEigenschaften, 0, 2);
    // Each row puts a caption in column 0 and a selectable value label across columns 1–2, under
    // the combo box, and returns the value label.
    auto infoRow = [&](int row, const char* name, const QString& text, const char* valueName) {
        auto* label = new QLabel(text, gbDrucker);
        label->setObjectName(QLatin1String(name));
        auto* value = new QLabel(gbDrucker);
        value->setObjectName(QLatin1String(valueName));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        printerLayout->addWidget(label, row, 0);
        printerLayout->addWidget(value, row, 1, 1, 2);
        return value;
    };
    lblStatusWert = infoRow(1, "lblStatus", QStringLiteral("Status:"), "lblStatusWert");
    lblTypWert = infoRow(2, "lblTyp", QStringLiteral("Typ:"), "lblTypWert");
    lblOrtWert = infoRow(3, "lblOrt", QStringLiteral("Ort:"), "lblOrtWert");
    lblKommentarWert = infoRow(4, "lblKommentar", QStringLiteral("Kommentar:"), "lblKommentarWert");
    printerLayout->setColumnStretch(1, 1);

    gbAnzahl = new QGroupBox(QStringLiteral("Anzahl"), this);
    gbAnzahl->setObjectName(QStringLiteral("gbAnzahl"));
    edAnzahl = new QSpinBox(gbAnzahl);
    edAnzahl->setObjectName(QStringLiteral("edAnzahl"));
    edAnzahl->setRange(1, 1000);
    edAnzahl->setValue(1);
    auto* countLayout = new QHBoxLayout(gbAnzahl);
    countLayout->addWidget(edAnzahl);
    countLayout->addStretch();

    gbBereich = new QGroupBox(QStringLiteral("Druckbereich"), this);
    gbBereich->setObjectName(QStringLiteral("gbBereich"));
    rbAlle = new QRadioButton(QStringLiteral("Alles"), gbBereich);
    rbAlle->setObjectName(QStringLiteral("rbAlle"));
    // All starts checked, so one range button is always on, even when Selection is disabled.
    rbAlle->setChecked(true);
    rbAuswahl = new QRadioButton(QStringLiteral("Auswahl"), gbBereich);
    rbAuswahl->setObjectName(QStringLiteral("rbAuswahl"));
    rbAuswahl->setEnabled(hasSelection);
    auto* range = new QButtonGroup(gbBereich);
    range->setObjectName(QStringLiteral("RangeGroup"));
    range->addButton(rbAlle);
    range->addButton(rbAuswahl);
    rangeLayout_ = new QGridLayout(gbBereich);
    // Both buttons span five columns of the grid that derived dialogs reach through RangeLayout.
    rangeLayout_->addWidget(rbAlle, 0, 0, 1, 5);
    rangeLayout_->addWidget(rbAuswahl, 1, 0, 1, 5);

    cbScanlines = new QCheckBox(QStringLiteral("Bitmaps zeilenweise drucken"), this);
    cbScanlines->setObjectName(QStringLiteral("cbScanlines"));
    // This layout has no parent yet; Finish adds it to the main layout, so derived dialogs fill it
    // before calling Finish.
    optionsLayout_ = new QGridLayout;

    // OK stores the printer options first and closes only when they are taken.
    buttons_ = OkCancelButtons(this, TButtonRowWiring::RejectOnly);
    // Both buttons are looked up by the object names OkCancelButtons gives them.
    BtnOK = buttons_->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    BtnAbbrechen = buttons_->findChild<QPushButton*>(QStringLiteral("BtnAbbrechen"));

    // QComboBox::activated fires only on a user's choice, not when the index is set in code.
    connect(cbDrucker, &QComboBox::activated, this, [this](int index) { RunGuarded([&] { PrinterChosen(index); }); });
    connect(BtnEigenschaften, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { TPrinterSupport::Instance().ShowProperties(this); }); });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (StoreOptions()) accept();
        });
    });
}

void TCustomDruckDlg::Finish() {
    auto* lower = new QHBoxLayout;
    lower->addWidget(gbAnzahl);
    lower->addWidget(gbBereich, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbDrucker);
    layout->addLayout(lower);
    layout->addLayout(optionsLayout_);
    layout->addWidget(cbScanlines);
    layout->addWidget(buttons_);
    // Called from Finish in the derived constructor, so the override runs and finds its own
    // controls already created.
    ReadPrinterOptions();
    Localize();
    const QString section = TLocalizer::SectionOf(this);
    // The printer list and the value labels show live printer data, so the localizer does not
    // harvest them as captions.
    for (QWidget* made :
         {static_cast<QWidget*>(cbDrucker), static_cast<QWidget*>(lblTypWert), static_cast<QWidget*>(lblOrtWert),
          static_cast<QWidget*>(lblKommentarWert), static_cast<QWidget*>(lblStatusWert)})
        TLocalizer::Instance().ExcludeFromHarvest(section, made->objectName());
}

int TCustomDruckDlg::Copies() const {
    return edAnzahl->value();
}

bool TCustomDruckDlg::SelectionOnly() const {
    return rbAuswahl->isChecked();
}

bool TCustomDruckDlg::PdfChosen() const {
    // Asks IsPdfEntry about the current index, so the answer follows the combo box and not
    // TPrinterSupport.
    return IsPdfEntry(cbDrucker, cbDrucker->currentIndex());
}

QString TCustomDruckDlg::OptionsKey() const {
    // PDF options are stored under a key of their own, apart from any printer's.
    return PdfChosen() ? PdfPrinterKey() : TPrinterSupport::Instance().PrinterKey();
}

void TCustomDruckDlg::PrinterChosen(int index) {
    // A negative index means no entry and is ignored.
    if (index < 0) return;
    // The PDF page takes the sheet's size as it is: the printer keeps its paper.
    if (!IsPdfEntry(cbDrucker, index)) TPrinterSupport::Instance().CarryPaperSettings(cbDrucker->itemText(index));
    // Runs after the paper settings are carried, so the labels and options show the newly chosen
    // printer.
    ReadPrinterOptions();
}

void TCustomDruckDlg::ReadPrinterOptions() {
    const bool pdf = PdfChosen();
    // A PDF file has no driver properties to show.
    BtnEigenschaften->setEnabled(!pdf);
    if (pdf) {
        lblTypWert->setText(QStringLiteral("PDF"));
        lblOrtWert->clear();
        lblKommentarWert->setText(PdfEntryComment());
        lblStatusWert->setText(LocText(QStringLiteral("IDS_PRINTSUPP3")));
    } else {
        const TPrinterInfo info = TPrinterSupport::Instance().PrinterInfo();
        lblTypWert->setText(info.DriverName);
        lblOrtWert->setText(info.PortName);
        lblKommentarWert->setText(info.Comment);
        lblStatusWert->setText(info.Status);
    }
    // The scanline flag is read per options key and also passed to TFillData straight away, so
    // drawing follows the check box even before OK.
    cbScanlines->setChecked(TPrinterOptions::ReadUseBMPScanlines(OptionsKey()));
    TFillData::SetUseBMPScanlines(cbScanlines->isChecked());
}

bool TCustomDruckDlg::StoreOptions() {
    const QString key = OptionsKey();
    // Stored under the key of the printer chosen when OK is pressed. The base version always
    // returns true.
    TPrinterOptions::WriteUseBMPScanlines(key, cbScanlines->isChecked());
    TFillData::SetUseBMPScanlines(cbScanlines->isChecked());
    return true;
}

void TCustomDruckDlg::reject() {
    TPrinterSupport& support = TPrinterSupport::Instance();
    // The printer is selected again only when it changed and a start printer existed; the page
    // layout is restored in every case.
    if (support.PrinterName() != startPrinter_ && !startPrinter_.isEmpty()) support.SelectPrinter(startPrinter_);
    support.Printer().setPageLayout(startLayout_);
    TLocalizerDialog::reject();
}
