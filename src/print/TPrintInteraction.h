#pragma once

#include "print/TPrintChoices.h"

#include <QString>

class TLabelDocument;
class TPrintTarget;

// The print dialogs as the label printer runs them. The program's window registers the real
// dialogs; the command-line tool and tests answer without asking anybody. Each returns false when
// the person cancelled; the choices come in preset and go out as chosen. The target is the one the
// job will print to: a dialog that lets the person pick another printer changes it there.
class TPrintDialogs {
public:
    virtual ~TPrintDialogs() = default;
    virtual bool RunSheetDialog(const TLabelDocument& document, TPrintTarget& target, TSheetPrintChoices& choices) = 0;
    // hasSelection: the current design has selected figures.
    virtual bool RunPageDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                               TPagePrintChoices& choices) = 0;
    virtual bool RunAreaDialog(const TLabelDocument& document, TPrintTarget& target, bool hasSelection,
                               TAreaPrintChoices& choices) = 0;
    // Printing with data; without a dialog of its own the choices made beforehand are printed.
    virtual bool RunMergeDialog(const TLabelDocument&, TPrintTarget&, long long /*recordCount*/,
                                TMergePrintChoices&) {
        return true;
    }
};

// The progress window of a running job. Cancelled() is asked between labels; once it says true,
// the job is aborted.
class TPrintProgress {
public:
    virtual ~TPrintProgress() = default;
    // Shown when the job starts (after the dialog) and hidden when it ends.
    virtual void Show() {}
    virtual void Hide() {}
    virtual void SetText(const QString& text) = 0;
    virtual bool Cancelled() = 0;
};
