#include "editor/WindowCommands.h"

#include "base/TLocalizer.h"
#include "platform/AppError.h"
#include "platform/Folders.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QUrl>

void TileOneBelowAnother(QMdiArea& area) {
    const QList<QMdiSubWindow*> list = area.subWindowList();
    if (list.isEmpty()) return;
    const int h = area.viewport()->height() / int(list.size());
    int y = 0;
    for (QMdiSubWindow* sub : list) {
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
    const QString folder = ProgramFolder() + QStringLiteral("/");
    QString file = folder + TLocalizer::Instance().ManualFileName(TLocalizer::Instance().Language());
    if (!QFileInfo::exists(file)) file = folder + QStringLiteral("Anleitung.pdf");
    if (!QFileInfo::exists(file)) file = folder + ProgramFileName() + QStringLiteral(".pdf");
    if (!QFileInfo::exists(file)) throw AppError(LocText(QStringLiteral("IDS_NOPDFFILE")));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) throw AppError(LocText(QStringLiteral("IDS_NOACROBAT")));
}

void ShowAbout(QWidget* window) {
    const QString name = LocText(QStringLiteral("IDS_MASTERCAPTION"));
    QMessageBox::about(window, name,
                       QStringLiteral("<h3>%1</h3><p>%2</p>")
                           .arg(name.toHtmlEscaped(), LocText(QStringLiteral("IDS_ABOUT")).toHtmlEscaped()));
}
