/*
 * Checks the application's icon set in three ways. Every icon that the tool bars and menus ask for
 * must be shipped and must render from its SVG at device-pixel ratio 2.0. Every shipped SVG must
 * use a 24-unit view box. Only standard names may come from the desktop theme, and each of them
 * must also have a shipped fallback. Unknown or empty names must give a null icon.
 */
#include "controls/AppIcons.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The icons the tool bars and menus ask for.
const char* const kRequired[] = {
    "tool-arrow",
    "tool-line",
    "tool-rectangle",
    "tool-ellipse",
    "tool-text",
    "tool-picture",
    "tool-creative",
    "tool-circle-text",
    "tool-directory",
    "tool-zoom",
    "tool-field-text",
    "tool-rich-text",
    "tool-wordart",
    "tool-barcode",
    "tool-symbol",
    "tool-track-table",
    "tool-clipart",
    "tool-table",
    "tool-counter",
    "tool-index-print",
    "tool-autoshape",
    "printer-margins",
    "grid",
    "grid-width",
    "clip-ring",
    "field-list",
    "one-forward",
    "one-backward",
    "to-front",
    "to-back",
    "group",
    "ungroup",
    "pen-width",
    "pen-colour",
    "fill-colour",
    "font-colour",
    "align-top",
    "align-middle",
    "align-bottom",
    "help-pane",
    "document-new",
    "document-open",
    "document-save",
    "document-save-as",
    "document-print",
    "edit-cut",
    "edit-copy",
    "edit-paste",
    "edit-undo",
    "edit-redo",
    "edit-delete",
    "edit-select-all",
    "zoom-in",
    "zoom-out",
    "zoom-original",
    "zoom-fit-best",
    "format-text-bold",
    "format-text-italic",
    "format-text-underline",
    "format-justify-left",
    "format-justify-center",
    "format-justify-right",
    "format-justify-fill",
    "application-exit",
    "help-about",
};

// Counts the pixels whose alpha is above 0. A blank rendering scores 0.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(AppIconsTest, EveryIconDrawsSharplyAtTwiceTheSize) {
    const QStringList shipped = AppIconNames();
    for (const char* name : kRequired) {
        const QString icon = QString::fromLatin1(name);
        EXPECT_TRUE(shipped.contains(icon)) << name;
        const QIcon picture = AppIcon(icon);
        ASSERT_FALSE(picture.isNull()) << name;
        // Drawn from the vector at 48 × 48 device pixels (the SVG icon engine is there), not scaled
        // up from a 24-pixel bitmap.
        const QPixmap pixmap = picture.pixmap(QSize(24, 24), 2.0);
        // A 24 x 24 request at ratio 2.0 must come back as 48 x 48 device pixels.
        EXPECT_EQ(pixmap.size(), QSize(48, 48)) << name;
        // Theme icons may come as bitmaps with fixed sizes, so only the others must show the
        // vector engine, which reports no available sizes.
        if (!ThemeIconNames().contains(icon)) {
            EXPECT_TRUE(picture.availableSizes().isEmpty()) << name << ": a bitmap, not the vector engine";
        }
        // More than 40 opaque pixels out of 2304 (48 x 48) rules out an icon that drew next to
        // nothing.
        EXPECT_GT(OpaquePixels(pixmap.toImage()), 40) << name;
    }
}

TEST(AppIconsTest, IconsAreDrawnOnATwentyFourUnitSquare) {
    for (const QString& name : AppIconNames()) {
        // Shipped icons live in the Qt resources under :/icons/, with one SVG per name.
        QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 24 24\"")) << name.toStdString();
    }
}

TEST(AppIconsTest, OnlyStandardNamesComeFromTheTheme) {
    EXPECT_TRUE(ThemeIconNames().contains(QStringLiteral("document-open")));
    EXPECT_FALSE(ThemeIconNames().contains(QStringLiteral("tool-barcode")));
    for (const QString& name : ThemeIconNames())
        EXPECT_TRUE(AppIconNames().contains(name)) << "no fallback for " << name.toStdString();
    EXPECT_TRUE(AppIcon(QStringLiteral("no-such-icon")).isNull());
    EXPECT_TRUE(AppIcon(QString()).isNull());
}

} // namespace
