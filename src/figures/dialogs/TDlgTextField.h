#pragma once

#include "controls/TLocalizerForm.h"

#include <QStringList>

class IFigureDesign;
class QLineEdit;
class QListWidget;
class TFieldText;

// The field chooser ("Feld auswählen"): the design's field names and an editable value. It works
// on a copy of all values: choosing a name shows its value, leaving the value box keeps its text
// for the chosen name; a double click on a name confirms.
class TDlgTextField : public TLocalizerDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 250;

    // The fields of the design, the figure's field chosen when it is among them (else the first).
    TDlgTextField(QWidget* parent, const IFigureDesign* design, const QString& fieldId);

    // The chosen field's id (empty when the design has no fields) and the value box's text.
    QString ChosenId() const;
    QString Value() const;
    int Current() const;
    void SetCurrent(int index);

    QListWidget* Names() const { return lbFelder_; }
    QLineEdit* ValueEdit() const { return edWert_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoreValue();
    void ShowValue();

    QStringList ids_, values_;
    int shown_ = -1; // the entry the value box belongs to
    QListWidget* lbFelder_;
    QLineEdit* edWert_;
};

// Runs the chooser for the figure's design; on confirmation the figure shows the chosen field and
// a changed value goes into the field list.
bool EditFieldText(QWidget* parent, TFieldText& figure);
