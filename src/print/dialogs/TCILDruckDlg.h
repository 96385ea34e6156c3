#pragma once

#include "print/TPrintChoices.h"
#include "print/dialogs/TCustomDruckDlg.h"

// The print dialog for sheets with clip areas (CD labels): printer, copies, all or the selected
// figures, and the print style — an inkjet printer draws the areas directly, a laser printer gets
// each area as a picture. A printer not yet asked about is asked once whether it is an inkjet.
class TCILDruckDlg : public TCustomDruckDlg {
    Q_OBJECT
public:
    TCILDruckDlg(bool hasSelection, QWidget* parent = nullptr);

    TAreaPrintChoices Choices() const;

    QGroupBox* rgDruckstil;
    QRadioButton* rbTintenstrahl;
    QRadioButton* rbLaser;

protected:
    void ReadPrinterOptions() override;
    bool StoreOptions() override;
};
