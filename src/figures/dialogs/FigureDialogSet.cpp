/*
 * Registers the text, rich-text and barcode content dialogs, each group through its own installer.
 */
#include "figures/dialogs/FigureDialogSet.h"

#include "figures/dialogs/BarcodeDialogs.h"
#include "figures/dialogs/RichTextDialogs.h"
#include "figures/dialogs/TextDialogs.h"

void RegisterFigureDialogs() {
    RegisterTextDialogs();
    RegisterRichTextDialogs();
    RegisterBarcodeDialogs();
}
