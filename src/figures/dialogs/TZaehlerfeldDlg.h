#pragma once

#include "controls/TLocalizerForm.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class TZaehlerfeld;

// The counter dialog ("Zählerfeld"): start value, fixed number of digits (0 = as many as needed)
// and whether printing keeps the advanced value, with the first five values as a preview. Prefix,
// postfix and increment have hidden inputs; their values are kept.
class TZaehlerfeldDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewCount = 5;

    TZaehlerfeldDlg(QWidget* parent, const TZaehlerfeld& figure);

    // The preview lines for the current inputs.
    QStringList PreviewTexts() const;
    // Stores every field and refreshes the figure's text.
    void ApplyTo(TZaehlerfeld& figure) const;

private:
    void UpdatePreview();

    QSpinBox* edStart_ = nullptr;
    QSpinBox* edDigits_ = nullptr;
    QCheckBox* chkUpdate_ = nullptr;
    QLineEdit* edPrefix_ = nullptr;
    QLineEdit* edPostfix_ = nullptr;
    QSpinBox* edIncrement_ = nullptr;
    QListWidget* lbPreview_ = nullptr;
};
