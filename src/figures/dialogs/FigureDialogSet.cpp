#include "figures/dialogs/FigureDialogSet.h"

#include "figures/dialogs/RichTextDialogs.h"

void RegisterFigureDialogs() {
    RegisterRichTextDialogs();
}
