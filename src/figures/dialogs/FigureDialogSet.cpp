#include "figures/dialogs/FigureDialogSet.h"

#include "barcode/dialogs/BarcodeDialogs.h"
#include "figures/dialogs/RichTextDialogs.h"
#include "figures/dialogs/TextDialogs.h"

void RegisterFigureDialogs() {
    RegisterTextDialogs();
    RegisterRichTextDialogs();
    RegisterBarcodeDialogs();
}
