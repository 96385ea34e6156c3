#pragma once

#include "controls/TLocalizerForm.h"
#include "document/TFeldListe.h"

class QCheckBox;
class QListWidget;
class QPushButton;

// The field-list dialog ("Felder bearbeiten"): names, order and number of a design's fields. It
// works on a copy of the list; closing it, by any way, hands the copy back (ApplyTo).
class TDlgFeldListe : public TLocalizerDialog {
    Q_OBJECT
public:
    TDlgFeldListe(QWidget* parent, const TFeldListe& fields);

    // The working copy.
    const TFeldListe& Fields() const { return fields_; }
    // The selected field, -1 when the list is empty.
    int Current() const;
    void SetCurrent(int index);
    // The box "als Standard für neue Etiketten verwenden".
    bool UseAsDefault() const;
    void SetUseAsDefault(bool on);

    // The buttons: "&Neu", "&Umbenennen" (also a double click on a name), "&Löschen", the arrows.
    void NewField();
    void RenameField();
    void DeleteField();
    void MoveUp();
    void MoveDown();

    // What closing does: the copy goes into target, and its names become the default field set
    // of new designs when the box is ticked.
    void ApplyTo(TFeldListe& target) const;

private:
    void Fill(int current);
    void Move(int step);
    void UpdateButtons();

    TFeldListe fields_;
    QListWidget* lbFelder_;
    QPushButton* btnUmbenennen_;
    QPushButton* btnLoeschen_;
    QPushButton* btnNachOben_;
    QPushButton* btnNachUnten_;
    QCheckBox* chkStandard_;
};

// Runs the field-list dialog on a design's field list; always true (the design counts it as a
// change, marks itself modified and the window rebuilds its field panel).
bool EditFieldList(QWidget* parent, TFeldListe& fields);
