#pragma once

#include "controls/TLocalizerForm.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class TRTFText;
class TRichTextEdit;

// The text dialog of a rich-text box ("Modify text"): the text in the rich-text editor, the four
// margins, the frame (shown or not) with its corners, pen width and pen colour, and a menu of the
// design's data fields to insert. It starts from the figure and writes back only through ApplyTo.
class TDlgRTFText : public TLocalizerDialog {
    Q_OBJECT
public:
    TDlgRTFText(QWidget* parent, const TRTFText& figure);

    TRichTextEdit* Editor() const { return edText_; }
    // The field names the insert menu offers, in list order.
    const QStringList& FieldNames() const { return fieldNames_; }
    // Inserts a data field at the caret.
    void InsertField(const QString& name);

    // Writes text, character properties, margins, frame, corners and pen into the figure.
    void ApplyTo(TRTFText& figure) const;

private:
    void ChoosePenColour();
    void ShowPenColour();
    void UpdateFrameControls();

    TRichTextEdit* edText_ = nullptr;
    QDoubleSpinBox* edMargin_[4] = {};
    QCheckBox* chkFrame_ = nullptr;
    QComboBox* cbCorner_ = nullptr;
    QDoubleSpinBox* edRadius_ = nullptr;
    QDoubleSpinBox* edPenWidth_ = nullptr;
    QPushButton* btnPenColour_ = nullptr;
    QPushButton* btnField_ = nullptr;
    QColor penColour_;
    QStringList fieldNames_;
};
