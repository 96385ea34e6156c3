#pragma once

#include "controls/TLocalizerForm.h"

#include <QDoubleSpinBox>

class QLineEdit;
class TRadioGroup;
class TRotateText;

// The letter spacing of a text on a circle: steps of 0.1 within 0.1 ... 5, shown as the shortest
// decimal text.
class TLetterSpacingEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TLetterSpacingEdit(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
};

// The dialog of a text on a circle ("kreisförmigerText"): the text, the letter spacing and the
// style (along the top or the bottom of the circle).
class TDlgRotText : public TLocalizerDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 255;

    TDlgRotText(QWidget* parent, const TRotateText& figure);

    QString Text() const;
    double LetterSpacing() const;
    int CircleStyle() const;
    // Writes text, spacing and style into the figure.
    void ApplyTo(TRotateText& figure) const;

    QLineEdit* TextEdit() const { return edText_; }
    TLetterSpacingEdit* SpacingEdit() const { return edAbstand_; }
    TRadioGroup* StyleGroup() const { return rgStil_; }

private:
    QLineEdit* edText_;
    TLetterSpacingEdit* edAbstand_;
    TRadioGroup* rgStil_;
};

bool EditCircleText(QWidget* parent, TRotateText& figure);
