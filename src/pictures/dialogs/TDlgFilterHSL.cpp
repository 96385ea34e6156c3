/*
 * Dialog for shifts of hue, saturation and lightness: three linear sliders built in order, whose
 * positions Filter hands to AdjustHSL.
 */
#include "pictures/dialogs/TDlgFilterHSL.h"

#include "pictures/PictureFilters.h"
#include "pictures/dialogs/TFilterSlider.h"

TDlgFilterHSL::TDlgFilterHSL(QWidget* parent)
    : TDlgFilter(parent, "DlgFilterHSL", "Bildnachbearbeitung",
                 {{"sldFarbton", "Label1", "Farbton", false, 0},
                  {"sldSaettigung", "Label2", "Sättigung", false, 0},
                  {"sldHelligkeit", "Label3", "Helligkeit", false, 0}}) {
    Localize();
}

void TDlgFilterHSL::Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const {
    // Hue is divided twice as far as the others: -100 to 100 becomes -0.5 to 0.5, while saturation
    // and lightness become -1 to 1.
    AdjustHSL(dib, progress, Slider(0)->Position() / 200, Slider(1)->Position() / 100, Slider(2)->Position() / 100);
}
