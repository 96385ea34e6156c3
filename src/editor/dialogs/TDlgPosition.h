#pragma once

#include "controls/TValidatingDialog.h"
#include "figures/TFigureHost.h"

class TKTLFloatEdit;

// The size and position of one figure: its centre, its width and height (kept in proportion when
// the figure asks for it) and its angle, in millimetres and degrees. The switches (PositionCenter,
// PositionSize, PositionProportional, PositionAngle) say which values the figure lets the user edit.
class TDlgPosition : public TValidatingDialog {
    Q_OBJECT
public:
    TDlgPosition(QWidget* parent, const TPositionValues& values, int switches);
    TPositionValues Values() const;

    TKTLFloatEdit& Field(int index) const { return *fields_[index]; } // x, y, width, height, angle

private:
    void KeepProportion(bool widthChanged);

    TKTLFloatEdit* fields_[5] = {};
    bool proportional_ = false;
    double ratio_ = 1;
};

// Runs the dialog; true, with the values replaced, when the user confirmed.
bool EditPositionValues(QWidget* parent, TPositionValues& values, int switches);
