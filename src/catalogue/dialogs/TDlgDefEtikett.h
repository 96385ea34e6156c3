#pragma once

#include "catalogue/TSheetDefinition.h"
#include "controls/TValidatingDialog.h"

class QKeyEvent;
class QPushButton;
class TKTLFloatEdit;
class TKTLIntegerEdit;
class TKTLValidateEdit;

// Defines or changes a label stock of the user's own: a schematic sheet of two rows of two labels
// with red marks on its dimensions and a field on each (label size, margins, gaps), the numbers of
// labels across and down, and the name. OK checks the fields, then that the labels fit the A4
// page, telling the user every check that fails; the dialog stays open until all pass.
class TDlgDefEtikett : public TValidatingDialog {
    Q_OBJECT
public:
    explicit TDlgDefEtikett(QWidget* parent = nullptr);

    void SetDefinition(const TSheetDefinition& definition);
    TSheetDefinition Definition() const;

protected:
    bool CanAccept() override;
    // Enter in a field moves on to the next one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TKTLFloatEdit* edX;
    TKTLFloatEdit* edY;
    TKTLFloatEdit* edRX;
    TKTLFloatEdit* edRY;
    TKTLFloatEdit* edAX;
    TKTLFloatEdit* edAY;
    TKTLIntegerEdit* edNX;
    TKTLIntegerEdit* edNY;
    TKTLValidateEdit* edBezeichnung;
    QPushButton* BtnOK;
    QPushButton* BtnAbbrechen;
};
