/*
 * Keeps one edit-dialog function per class byte in a static array of 256 slots. Any uint8_t
 * indexes a slot, and an empty slot makes RunFigureDialog return false.
 */
#include "figures/FigureDialogs.h"

#include "figures/TFigure.h"

#include <array>

namespace {

// Function-local static, created on first use, so installing dialogs does not depend on the order
// in which globals start.
std::array<FigureDialog, 256>& Dialogs() {
    static std::array<FigureDialog, 256> dialogs;
    return dialogs;
}

} // namespace

void SetFigureDialog(uint8_t classByte, FigureDialog dialog) {
    Dialogs()[classByte] = std::move(dialog);
}

bool HasFigureDialog(uint8_t classByte) {
    return bool(Dialogs()[classByte]);
}

bool RunFigureDialog(TFigure& figure) {
    const FigureDialog& dialog = Dialogs()[figure.ClassByte()];
    return dialog ? dialog(figure) : false;
}
