#pragma once

#include "controls/TLocalizerForm.h"

class QComboBox;
class QDoubleSpinBox;
class TRichTextEdit;
class TRotateRTFText;

// The dialog of a circle text ("Modify circular text"): the text in the rich-text editor, the
// letter spacing, the side of the circle and the alignment about the start angle.
class TDlgRTFRotText : public TLocalizerDialog {
    Q_OBJECT
public:
    static constexpr double kMinSpacing = 0.1, kMaxSpacing = 5;

    TDlgRTFRotText(QWidget* parent, const TRotateRTFText& figure);

    TRichTextEdit* Editor() const { return edText_; }
    void ApplyTo(TRotateRTFText& figure) const;

private:
    TRichTextEdit* edText_ = nullptr;
    QDoubleSpinBox* edSpacing_ = nullptr;
    QComboBox* cbStyle_ = nullptr;
    QComboBox* cbAlign_ = nullptr;
};
