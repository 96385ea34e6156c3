#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's icons, SVG files compiled in under ":/icons/". A freedesktop standard name
// ("document-open") comes from the desktop's icon theme, with our picture where the theme has
// none; the program's own names ("tool-barcode") always show our picture. An unknown name gives a
// null icon.
QIcon AppIcon(const QString& name);

// The freedesktop standard names among our icons (those the theme may replace).
const QStringList& ThemeIconNames();
// Every icon name we ship a picture for.
QStringList AppIconNames();
