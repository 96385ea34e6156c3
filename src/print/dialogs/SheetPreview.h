#pragma once

#include "print/TPrintChoices.h"

class QWidget;
class TLabelDocument;

// The print preview of a label-sheet print with the choices made so far. The preview windows
// register the handler at start-up; without one there is no preview to offer.
using SheetPreviewHandler = void (*)(QWidget* parent, const TLabelDocument& document,
                                     const TSheetPrintChoices& choices);
void SetSheetPreviewHandler(SheetPreviewHandler handler);
bool HasSheetPreview();
void ShowSheetPreview(QWidget* parent, const TLabelDocument& document, const TSheetPrintChoices& choices);
