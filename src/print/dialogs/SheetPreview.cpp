/*
 * Keeps a single preview handler in a file-level pointer. ShowSheetPreview does nothing until
 * SetSheetPreviewHandler has set a non-null handler.
 */
#include "print/dialogs/SheetPreview.h"

namespace {
SheetPreviewHandler g_handler = nullptr;
}

void SetSheetPreviewHandler(SheetPreviewHandler handler) {
    g_handler = handler;
}

bool HasSheetPreview() {
    return g_handler != nullptr;
}

void ShowSheetPreview(QWidget* parent, const TLabelDocument& document, const TSheetPrintChoices& choices) {
    if (g_handler) g_handler(parent, document, choices);
}
