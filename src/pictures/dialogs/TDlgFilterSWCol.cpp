/*
 * Tinting dialog with a hue and a saturation slider, starting at -80 and -40, plus an extra button
 * that drives the saturation to its minimum.
 */
#include "pictures/dialogs/TDlgFilterSWCol.h"

#include "pictures/PictureFilters.h"
#include "pictures/dialogs/TFilterSlider.h"

#include <QPushButton>

TDlgFilterSWCol::TDlgFilterSWCol(QWidget* parent)
    : TDlgFilter(
          parent, "DlgFilterSWCol", "Bildnachbearbeitung",
          {{"sldFarbton", "Label1", "Farbton", false, -80}, {"sldSaettigung", "Label2", "Sättigung", false, -40}}) {
    QPushButton* grey = AddButton("BtnSchwarzWeiss", "&Schwarz/Weiß");
    connect(grey, &QPushButton::clicked, this, [this] {
        Slider(1)->SetPosition(-100);
        RefreshPreview();
    });
    Localize();
}

void TDlgFilterSWCol::Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const {
    // Both map -100 to 100 onto 0 to 1: the default saturation -40 gives 0.3 and hue -80 gives
    // 0.1; saturation is passed before hue.
    Colorize(dib, progress, (Slider(1)->Position() + 100) / 200, (Slider(0)->Position() + 100) / 200);
}
