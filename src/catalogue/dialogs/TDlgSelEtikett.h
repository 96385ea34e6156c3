#pragma once

#include "catalogue/TLabelCatalogue.h"
#include "controls/TLocalizerForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TEtikett;
class TRadioGroup;
struct TSheetDefinition;

// The label catalogue: the user picks the label stock for a new document or for a change of the
// label type, with its orientation and a preview of the sheet, and makes, changes and deletes
// definitions of his own. The stock chosen last is chosen again at the next use.
//
// exec() returns QDialog::Accepted (read SelectedSheet), QDialog::Rejected, OpenResult (the
// caller runs its Open command instead) or DesignWizardResult (the stock is chosen as with OK and
// the caller starts its design wizard).
class TDlgSelEtikett : public TLocalizerDialog {
    Q_OBJECT
public:
    static constexpr int OpenResult = 2;
    static constexpr int DesignWizardResult = 3;

    explicit TDlgSelEtikett(QWidget* parent = nullptr);
    ~TDlgSelEtikett() override;

    // The buttons "Open" and "Design wizard" are hidden unless the caller shows them.
    void SetOpenButtonVisible(bool visible);
    void SetDesignWizardButtonVisible(bool visible);
    // Selects the first entry that is the same stock as the sheet, else the first entry.
    void SelectMatching(const TEtikett& sheet);
    // Sets the orientation choice; stock of a fixed orientation stays upright.
    void SetLandscape(bool landscape);
    // The selected entry's sheet with the chosen orientation, owned by the dialog; none when no
    // entry is selected.
    const TEtikett* SelectedSheet() const;
    int SelectedIndex() const;
    const TLabelCatalogue& Catalogue() const { return catalogue_; }

private:
    TEtikett* Selected() const;
    void AddItem(int index);
    // The entry's row shows the stock's name; its description is the row's hint.
    void ShowEntry(int index);
    void Select(int index);
    // The selection step: orientation, preview, and which commands the entry allows.
    void lbEtikettClick();
    void rgAusrichtungClick(int index);
    void ApplyOrientation() const;
    void pbVorschauPaint(QWidget* box) const;
    void OKBtnClick();
    void DesignWizardClick();
    void cmdNeuClick();
    void cmdAendernClick();
    void cmdLoeschenClick();
    // Shows the definition dialog; false when the user cancels.
    bool EditDefinition(TSheetDefinition& definition);
    // Writes the position of the chosen entry for the next use.
    bool Choose();

    TLabelCatalogue catalogue_;
    QListWidget* lbEtikett;
    TRadioGroup* rgAusrichtung;
    QWidget* pbVorschau;
    QLabel* lblBeschreibung;
    QPushButton* cmdNeu;
    QPushButton* cmdLoeschen;
    QPushButton* cmdAendern;
    QPushButton* BtnOK;
    QPushButton* BtnAbbrechen;
    QPushButton* BtnOeffnen;
    QPushButton* BtnDesignWizzard;
};
