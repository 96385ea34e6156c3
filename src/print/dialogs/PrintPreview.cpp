/*
 * Runs a page generator under a progress window, then opens the preview with the pages it
 * returned. The sheet preview turns GeneratePreviewPages into such a generator.
 */
#include "print/dialogs/PrintPreview.h"

#include "print/LabelPreview.h"
#include "print/dialogs/TPreviewProgressDlg.h"
#include "print/dialogs/TPrintPreviewDlg.h"

#include <QCoreApplication>

void ShowGeneratedPreview(QWidget* parent, const TPreviewGenerator& generate) {
    QList<QPicture> pages;
    {
        TPreviewProgressDlg progress(parent);
        progress.Run([&] {
            progress.SetPageText(QString());
            // Before each page, shows its number, lets events through and reports whether to stop.
            pages = generate([&](int page) {
                progress.SetPageText(QString::number(page));
                // "Show now" is seen here, between pages.
                QCoreApplication::processEvents();
                return progress.StopRequested();
            });
        });
    }
    if (!pages.isEmpty()) ShowPreview(parent, pages);
}

void ShowSheetPreview(QWidget* parent, const TLabelDocument& document, const TSheetPrintChoices& choices) {
    ShowGeneratedPreview(parent, [&](const std::function<bool(int)>& pageBreak) {
        TPreviewPages made =
            GeneratePreviewPages(document, choices, [&](int pageDone) { return !pageBreak(pageDone + 1); });
        return QList<QPicture>(std::make_move_iterator(made.Pages.begin()), std::make_move_iterator(made.Pages.end()));
    });
}
