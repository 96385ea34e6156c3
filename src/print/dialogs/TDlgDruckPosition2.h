#pragma once

#include "controls/TLocalizerForm.h"
#include "document/TEtikett.h"
#include "print/TDruckPositionData.h"

class QLabel;
class QPushButton;

// Calibrates where the printer puts the print: the sheet with red arrows for the current offsets,
// four buttons that move the print by half a millimetre, and a test print of the sheet's outlines.
// OK keeps the new offsets in the settings; Cancel forgets them.
class TDlgDruckPosition2 : public TLocalizerDialog {
    Q_OBJECT
public:
    // The sheet is copied (shown upright).
    explicit TDlgDruckPosition2(const TEtikett& sheet, QWidget* parent = nullptr);

    const TDruckPositionData& Position() const { return position_; }
    // Moves the print by dx, dy millimetres (what the arrow buttons do).
    void Move(double dx, double dy);

    QWidget* PaintBox1;
    QLabel* lblHorizontal;
    QLabel* lblVertikal;
    QPushButton* BtnLinks;
    QPushButton* BtnRechts;
    QPushButton* BtnOben;
    QPushButton* BtnUnten;
    QPushButton* BtnTestdruck;
    QPushButton* BtnOK;
    QPushButton* BtnAbbrechen;

    void PaintSheet(QWidget* box) const;

private:
    void TestPrint();
    void ShowTexts();

    TEtikett sheet_;
    TDruckPositionData position_;
};
