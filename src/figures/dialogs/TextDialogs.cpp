/*
 * Links the text figure classes to their edit dialogs. DialogFor wraps each typed edit function as
 * a FigureDialog taking any TFigure, and RegisterTextDialogs stores one such dialog per class
 * byte.
 */
#include "figures/dialogs/TextDialogs.h"

#include "figures/FigureDialogs.h"
#include "figures/TCharSymbol.h"
#include "figures/TFieldText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "figures/dialogs/TCharSymbolDlg.h"
#include "figures/dialogs/TDlgRotText.h"
#include "figures/dialogs/TDlgText.h"
#include "figures/dialogs/TDlgTextField.h"

#include <QApplication>

namespace {

template <class Figure> FigureDialog DialogFor(bool (*run)(QWidget*, Figure&)) {
    return [run](TFigure& figure) {
        // A figure of another class gives false without the dialog being shown; otherwise the edit
        // function's result is returned, opened over the active window.
        auto* f = dynamic_cast<Figure*>(&figure);
        return f && run(QApplication::activeWindow(), *f);
    };
}

} // namespace

void RegisterTextDialogs() {
    SetFigureDialog(TText::kClassByte, DialogFor<TText>(&EditPlainText));
    SetFigureDialog(TRotateText::kClassByte, DialogFor<TRotateText>(&EditCircleText));
    SetFigureDialog(TFieldText::kClassByte, DialogFor<TFieldText>(&EditFieldText));
    SetFigureDialog(TCharSymbol::kClassByte, DialogFor<TCharSymbol>(&ChooseCharSymbol));
}
