#pragma once

#include "print/TPrintChoices.h"
#include "print/dialogs/TCustomDruckDlg.h"

class QLineEdit;

// The print dialog for sheets of one label: printer, copies, and all designs, the selected
// figures, or a range of designs (offered when there is more than one).
class TQDDruckDlg : public TCustomDruckDlg {
    Q_OBJECT
public:
    TQDDruckDlg(int designCount, bool hasSelection, QWidget* parent = nullptr);

    TPagePrintChoices Choices() const;

    QRadioButton* rbSeiten;
    QLabel* lblVon;
    QLineEdit* edVon;
    QLabel* lblBis;
    QLineEdit* edBis;

private:
    int designCount_;
};
