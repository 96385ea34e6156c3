#pragma once

#include <QList>
#include <QPicture>
#include <functional>

class QWidget;

// Makes preview pages. It calls pageBreak(n) each time page n (from 2) is about to begin; pageBreak
// lets pending events through and returns true when the generation is to stop there. It returns
// the finished pages.
using TPreviewGenerator = std::function<QList<QPicture>(const std::function<bool(int page)>& pageBreak)>;

// Runs the generator under the progress window, then shows the pages it made (all of them, or
// those made before "Show now") in the preview window. Nothing is shown when there are none.
void ShowGeneratedPreview(QWidget* parent, const TPreviewGenerator& generate);

class TLabelDocument;
struct TSheetPrintChoices;

// The label-sheet wizard's "Print preview": the sheets the print with these choices would produce.
void ShowSheetPreview(QWidget* parent, const TLabelDocument& document, const TSheetPrintChoices& choices);
