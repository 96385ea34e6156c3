/*
 * Checks the table of design tools returned by DesignTools() and the pieces built on it. It covers
 * unique tags, buttons and icons, lookup by tag, which tools are available, and that every cursor
 * number draws a distinct image. It also checks how the ruler picks its label step for a scale.
 * The create functions of the rich-text, counter and barcode tools are run with a stub dialog set
 * through SetFigureDialog. Each such test resets the stub with an empty function afterwards, so
 * later tests see no stub.
 */
#include "editor/DesignTools.h"
#include "controls/TLWLineal.h"
#include "editor/ToolCursors.h"
#include "figures/FigureDialogs.h"
#include "figures/TBarcode.h"
#include "figures/TRTFText.h"
#include "figures/TZaehlerfeld.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>

// FindDesignTool must return the address of the very row in the table, not an equal copy. Every
// tool except the select kind needs a cursor glyph. Comparing the set sizes with the row count
// below proves there are no duplicate tags, buttons or icons.
TEST(DesignTools, OneRowPerToolWithItsOwnButtonIconAndTag) {
    QSet<int> tags;
    QSet<QString> buttons, icons;
    for (const DesignToolInfo& tool : DesignTools()) {
        tags.insert(tool.tag);
        buttons.insert(QString::fromLatin1(tool.button));
        icons.insert(QString::fromLatin1(tool.icon));
        EXPECT_EQ(FindDesignTool(tool.tag), &tool);
        EXPECT_FALSE(QString::fromUtf8(tool.hint).isEmpty()) << tool.button;
        if (tool.kind != ToolKind::Select) {
            EXPECT_TRUE(ToolCursors::HasGlyph(tool.cursor)) << tool.button;
        }
    }
    const qsizetype rows = qsizetype(DesignTools().size());
    EXPECT_EQ(tags.size(), rows);
    EXPECT_EQ(buttons.size(), rows);
    EXPECT_EQ(icons.size(), rows);
    // Tag 6 has no row, so the lookup answers null rather than a neighbouring row.
    EXPECT_EQ(FindDesignTool(6), nullptr);
}

// Availability is compared as a whole set, so a tool that turns available or unavailable fails
// here. An unknown tag such as 99 is refused rather than looked up out of range.
TEST(DesignTools, OnlyToolsWithAFigureKindAreAvailable) {
    QSet<int> available;
    for (const DesignToolInfo& tool : DesignTools())
        if (ToolAvailable(tool)) available.insert(tool.tag);
    EXPECT_EQ(available, (QSet<int>{ToolArrow, ToolLine, ToolRectangle, ToolEllipse, ToolZoom, ToolText, ToolCircleText,
                                    ToolFieldText, ToolSymbol, ToolRichText, ToolCounter, ToolBarcode, ToolPicture}));
    EXPECT_FALSE(ToolAvailable(99));
}

TEST(DesignTools, EveryCursorNumberLooksDifferent) {
    // The map is keyed by cursor number, so rows sharing a cursor are compared once, and the
    // pairwise loop below never compares an image with itself.
    std::map<int, QImage> images;
    for (const DesignToolInfo& tool : DesignTools())
        if (tool.cursor != 0) images[tool.cursor] = ToolCursors::Image(tool.cursor);
    // The zoom-out cursor is added explicitly so it too must differ from all the others.
    images[kZoomOutCursor] = ToolCursors::Image(kZoomOutCursor);
    for (auto a = images.begin(); a != images.end(); ++a)
        for (auto b = std::next(a); b != images.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
}

// SetScale takes pixels per decimetre and a zero point. The label step grows as pixels shrink: 378
// gives 3.78 px/mm and a 10 mm step, 189 gives 20 mm, and 75 gives 50 mm.
TEST(TLWLineal, NumbersStayApartAtEveryZoom) {
    TLWLineal ruler(Qt::Horizontal);
    EXPECT_EQ(ruler.height(), TLWLineal::Thickness);
    ruler.SetScale(378, 0); // 3.78 pixels per millimetre
    EXPECT_EQ(ruler.LabelStepMM(), 10);
    ruler.SetScale(189, 0);
    EXPECT_EQ(ruler.LabelStepMM(), 20);
    ruler.SetScale(75, 0);
    EXPECT_EQ(ruler.LabelStepMM(), 50);
    // A negative scale is refused as a whole: neither the scale (still 75) nor the zero point
    // (still 0, not 5) changes.
    ruler.SetScale(-1, 5); // refused
    EXPECT_EQ(ruler.PixelsPerDecimetre(), 75);
    EXPECT_EQ(ruler.ZeroPoint(), 0);
}

// Both tools are run twice with the same creation data. The first run has the stub dialog answer
// false, so create returns null. The second answers true and returns the figure. The stub also
// records the figure's RTF as shown to the dialog.
TEST(DesignTools, RichTextToolsTakeTheToolBarFontAndKeepTheFigureOnlyWhenTheDialogIsConfirmed) {
    TToolCreation creation;
    creation.defaults.FontName = QStringLiteral("DejaVu Sans");
    creation.defaults.FontSize = 17;
    creation.defaults.FontColor = 0x0000FF; // red as a colour reference
    creation.defaults.Bold = true;
    creation.defaults.HorizontalAlign = 2;
    creation.defaults.VerticalAlign = 0;
    for (int tag : {ToolRichText, ToolCounter}) {
        const DesignToolInfo* tool = FindDesignTool(tag);
        ASSERT_TRUE(tool && tool->create);
        const uint8_t classByte = tag == ToolRichText ? TRTFText::kClassByte : TZaehlerfeld::kClassByte;
        bool confirm = false;
        QString shownText;
        // The stub is registered per class byte, so each loop pass installs it for the tool under
        // test.
        SetFigureDialog(classByte, [&](TFigure& figure) {
            shownText = static_cast<TRTFText&>(figure).RTF();
            return confirm;
        });
        EXPECT_FALSE(tool->create(creation)) << tag;
        confirm = true;
        const std::unique_ptr<TFigure> figure = tool->create(creation);
        SetFigureDialog(classByte, {});
        ASSERT_TRUE(figure) << tag;
        EXPECT_EQ(figure->ClassByte(), classByte);
        const auto& text = static_cast<const TRTFText&>(*figure);
        // Font name, size, bold, colour and both alignments come from the tool-bar defaults in
        // creation.defaults.
        EXPECT_EQ(text.CharProperty().Name, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(text.CharProperty().Size, 17);
        EXPECT_EQ(text.CharProperty().Style, TRTFProperty::Bold);
        // The expected colour shows that 0x0000FF is read with red in the low byte.
        EXPECT_EQ(text.CharProperty().Color, QColor(255, 0, 0));
        EXPECT_EQ(text.HAlign(), 2);
        EXPECT_EQ(text.VAlign(), 0);
        // Only the counter's initial text contains this fragment; the rich-text tool's does not.
        EXPECT_EQ(shownText.contains(QLatin1String("hlerfeld")), tag == ToolCounter) << tag;
    }
}

// The dialog must be shown on both runs (shown ends at 2), each time with a barcode figure. Only
// the confirmed run keeps the figure.
TEST(DesignTools, TheBarcodeToolKeepsItsFigureOnlyWhenTheDialogIsConfirmed) {
    TToolCreation creation;
    creation.start = QPoint(10, 10);
    creation.end = QPoint(110, 60);
    const DesignToolInfo* tool = FindDesignTool(ToolBarcode);
    ASSERT_TRUE(tool && tool->create);
    bool confirm = false;
    int shown = 0;
    SetFigureDialog(TBarcode::kClassByte, [&](TFigure& figure) {
        ++shown;
        EXPECT_EQ(figure.Kind(), TFigure::KindBarcode);
        return confirm;
    });
    EXPECT_FALSE(tool->create(creation));
    confirm = true;
    const std::unique_ptr<TFigure> figure = tool->create(creation);
    SetFigureDialog(TBarcode::kClassByte, {});
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->ClassByte(), TBarcode::kClassByte);
}
