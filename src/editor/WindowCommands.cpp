/*
 * Free functions for the Window and Help menus: tiling the document windows across the frame's
 * viewport, opening the manual with the desktop's handler and showing the about box. Failures in
 * OpenManual are raised as AppError with localized text for the caller to report.
 */
#include "editor/WindowCommands.h"

#include "base/TLocalizer.h"
#include "platform/AppError.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QUrl>

void TileOneBelowAnother(QMdiArea& area) {
    const QList<QMdiSubWindow*> list = area.subWindowList();
    if (list.isEmpty()) return;
    // Integer division: a 500 px viewport with 3 windows gives 166 px each, leaving 2 px unused at
    // the bottom.
    const int h = area.viewport()->height() / int(list.size());
    int y = 0;
    for (QMdiSubWindow* sub : list) {
        // Leaving the maximized or minimized state first lets the new geometry take effect.
        sub->showNormal();
        sub->setGeometry(0, y, area.viewport()->width(), h);
        y += h;
    }
}

void TileSideBySide(QMdiArea& area) {
    const QList<QMdiSubWindow*> list = area.subWindowList();
    if (list.isEmpty()) return;
    const int w = area.viewport()->width() / int(list.size());
    int x = 0;
    for (QMdiSubWindow* sub : list) {
        sub->showNormal();
        sub->setGeometry(x, 0, w, area.viewport()->height());
        x += w;
    }
}

void OpenManual() {
    // A language without a manual of its own gets the English one, then the German one.
    QString file;
    // An empty name means no manual for that language; the loop stops at the first non-empty one.
    for (const int language : {TLocalizer::Instance().Language(), TLocalizer::kEnglish, TLocalizer::kGerman}) {
        file = TLocalizer::ManualFileName(language);
        if (!file.isEmpty()) break;
    }
    if (file.isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPDFFILE")));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        throw AppError(LocFormat(QStringLiteral("IDS_CANNOTREADFILE"), {file}));
}

void ShowAbout(QWidget* window) {
    const QString name = LocText(QStringLiteral("IDS_MASTERCAPTION"));
    // Both parts are HTML-escaped because the about box renders its text as rich text.
    QMessageBox::about(window, name,
                       QStringLiteral("<h3>%1</h3><p>%2</p>")
                           .arg(name.toHtmlEscaped(), LocText(QStringLiteral("IDS_ABOUT")).toHtmlEscaped()));
}
