/*
 * Adds the inkjet or laser print style to the shared print dialog. The constructor creates the
 * radio buttons before Finish because Finish calls the overriding ReadPrinterOptions, which checks
 * them. The style is read for the chosen printer's options key and written back on OK, after the
 * base options. Choices() turns the dialog's state into TAreaPrintChoices.
 */
#include "print/dialogs/TCILDruckDlg.h"

#include "print/qt/TPrinterOptions.h"
#include "print/qt/TPrinterSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TCILDruckDlg::TCILDruckDlg(bool hasSelection, QWidget* parent) : TCustomDruckDlg(hasSelection, parent) {
    setObjectName(QStringLiteral("CILDruckDlg"));
    rgDruckstil = new QGroupBox(QStringLiteral("Druckart"), this);
    rgDruckstil->setObjectName(QStringLiteral("rgDruckstil"));
    rbTintenstrahl = new QRadioButton(QStringLiteral("Tintenstrahldrucker"), rgDruckstil);
    rbTintenstrahl->setObjectName(QStringLiteral("rbTintenstrahl"));
    rbLaser = new QRadioButton(QStringLiteral("Laserdrucker"), rgDruckstil);
    rbLaser->setObjectName(QStringLiteral("rbLaser"));
    auto* styleLayout = new QVBoxLayout(rgDruckstil);
    styleLayout->addWidget(rbTintenstrahl);
    styleLayout->addWidget(rbLaser);
    OptionsLayout()->addWidget(rgDruckstil, 0, 0);
    Finish();
}

void TCILDruckDlg::ReadPrinterOptions() {
    TCustomDruckDlg::ReadPrinterOptions();
    TPrinterSupport& support = TPrinterSupport::Instance();
    const QString key = OptionsKey();
    // Stays NotAsked for a real printer with no options key, which leaves both buttons unchecked.
    int style = TPrinterOptions::NotAsked;
    if (PdfChosen()) {
        // A PDF file is no inkjet printer: it takes the drawing as it is unless laser style was chosen.
        style = TPrinterOptions::ReadPrintStyle(key);
        // For PDF, a stored choice wins; when there is none, Inkjet is shown.
        if (style == TPrinterOptions::NotAsked) style = TPrinterOptions::Inkjet;
    } else if (!key.isEmpty()) {
        QString driver = support.PrinterInfo().DriverName;
        // The printer name takes the driver name's place when the driver name is empty.
        if (driver.isEmpty()) driver = support.PrinterName();
        style = TPrinterOptions::AskPrintStyle(key, driver);
    }
    rbTintenstrahl->setChecked(style == TPrinterOptions::Inkjet);
    rbLaser->setChecked(style == TPrinterOptions::Laser);
}

bool TCILDruckDlg::StoreOptions() {
    if (!TCustomDruckDlg::StoreOptions()) return false;
    const QString key = OptionsKey();
    // Nothing is written while neither button is checked, so the key keeps having no stored style.
    if (!key.isEmpty() && (rbTintenstrahl->isChecked() || rbLaser->isChecked()))
        TPrinterOptions::WritePrintStyle(key, rbLaser->isChecked() ? TPrinterOptions::Laser : TPrinterOptions::Inkjet);
    return true;
}

TAreaPrintChoices TCILDruckDlg::Choices() const {
    TAreaPrintChoices c;
    c.Copies = Copies();
    c.PrintRange = SelectionOnly() ? TAreaPrintChoices::Selection : TAreaPrintChoices::All;
    // Laser is tested first. When neither button is checked, for example after an empty options
    // key, the result is NotChosen.
    c.PrintStyle = rbLaser->isChecked()          ? TAreaPrintChoices::Laser
                   : rbTintenstrahl->isChecked() ? TAreaPrintChoices::Inkjet
                                                 : TAreaPrintChoices::NotChosen;
    return c;
}
