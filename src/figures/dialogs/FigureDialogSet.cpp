#include "figures/dialogs/FigureDialogSet.h"

void RegisterFigureDialogs() {
}
