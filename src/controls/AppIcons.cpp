/*
 * Maps icon names to SVG files compiled in under ":/icons/". AppIcon returns a null icon when the
 * name is empty or has no file; names in ThemeIconNames are looked up in the desktop theme with
 * the own SVG as fallback, and all other names use the SVG directly. AppIconNames lists the names
 * by the files present.
 */
#include "controls/AppIcons.h"

#include <QDir>
#include <QFile>

namespace {

const QString kIconFolder = QStringLiteral(":/icons/");

QString IconPath(const QString& name) {
    return kIconFolder + name + QStringLiteral(".svg");
}

} // namespace

const QStringList& ThemeIconNames() {
    // Being listed here is not enough for an icon: AppIcon first requires the SVG file to exist.
    static const QStringList names = {
        QStringLiteral("document-new"),
        QStringLiteral("document-open"),
        QStringLiteral("document-save"),
        QStringLiteral("document-save-as"),
        QStringLiteral("document-print"),
        QStringLiteral("edit-cut"),
        QStringLiteral("edit-copy"),
        QStringLiteral("edit-paste"),
        QStringLiteral("edit-undo"),
        QStringLiteral("edit-redo"),
        QStringLiteral("edit-delete"),
        QStringLiteral("edit-select-all"),
        QStringLiteral("zoom-in"),
        QStringLiteral("zoom-out"),
        QStringLiteral("zoom-original"),
        QStringLiteral("zoom-fit-best"),
        QStringLiteral("format-text-bold"),
        QStringLiteral("format-text-italic"),
        QStringLiteral("format-text-underline"),
        QStringLiteral("format-justify-left"),
        QStringLiteral("format-justify-center"),
        QStringLiteral("format-justify-right"),
        QStringLiteral("format-justify-fill"),
        QStringLiteral("application-exit"),
        QStringLiteral("help-about"),
    };
    return names;
}

QStringList AppIconNames() {
    QStringList names;
    // Files only, sorted by name; chopped(4) drops ".svg" from each.
    for (const QString& file : QDir(kIconFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

QIcon AppIcon(const QString& name) {
    const QString path = IconPath(name);
    // A name without a compiled-in SVG gives a null icon, even for a theme name.
    if (name.isEmpty() || !QFile::exists(path)) return QIcon();
    QIcon own(path);
    if (ThemeIconNames().contains(name)) return QIcon::fromTheme(name, own);
    return own;
}
