/*
 * Dialog for lightness, contrast, intensity and gamma: the base dialog builds one slider per setup
 * entry, in order, and Filter reads them back by that index.
 */
#include "pictures/dialogs/TDlgFilterHKIG.h"

#include "pictures/PictureFilters.h"
#include "pictures/dialogs/TFilterSlider.h"

TDlgFilterHKIG::TDlgFilterHKIG(QWidget* parent)
    : TDlgFilter(parent, "DlgFilterHKIG", "Bildnachbearbeitung",
                 {{"sldHelligkeit", "Label1", "Helligkeit", false, 0},
                  {"sldKontrast", "Label2", "Kontrast", false, 0},
                  {"sldIntensitaet", "Label3", "Intensität", false, 0},
                  {"sldGamma", "Label4", "Gamma", true, 1}}) {
    Localize();
}

void TDlgFilterHKIG::Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const {
    // Linear positions -100 to 100 become -1 to 1 (50 gives 0.5); gamma passes as it stands.
    AdjustHKIG(dib, progress, Slider(0)->Position() / 100, Slider(1)->Position() / 100, Slider(2)->Position() / 100,
               Slider(3)->Position());
}
