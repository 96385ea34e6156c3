#include "editor/DesignTools.h"
#include "controls/TLWLineal.h"
#include "editor/ToolCursors.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>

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
    EXPECT_EQ(FindDesignTool(6), nullptr);
}

TEST(DesignTools, OnlyToolsWithAFigureKindAreAvailable) {
    QSet<int> available;
    for (const DesignToolInfo& tool : DesignTools())
        if (ToolAvailable(tool)) available.insert(tool.tag);
    EXPECT_EQ(available, (QSet<int>{ToolArrow, ToolLine, ToolRectangle, ToolEllipse, ToolZoom, ToolText, ToolCircleText,
                                    ToolFieldText, ToolSymbol}));
    EXPECT_FALSE(ToolAvailable(99));
}

TEST(DesignTools, EveryCursorNumberLooksDifferent) {
    std::map<int, QImage> images;
    for (const DesignToolInfo& tool : DesignTools())
        if (tool.cursor != 0) images[tool.cursor] = ToolCursors::Image(tool.cursor);
    images[kZoomOutCursor] = ToolCursors::Image(kZoomOutCursor);
    for (auto a = images.begin(); a != images.end(); ++a)
        for (auto b = std::next(a); b != images.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
}

TEST(TLWLineal, NumbersStayApartAtEveryZoom) {
    TLWLineal ruler(Qt::Horizontal);
    EXPECT_EQ(ruler.height(), TLWLineal::Thickness);
    ruler.SetScale(378, 0); // 3.78 pixels per millimetre
    EXPECT_EQ(ruler.LabelStepMM(), 10);
    ruler.SetScale(189, 0);
    EXPECT_EQ(ruler.LabelStepMM(), 20);
    ruler.SetScale(75, 0);
    EXPECT_EQ(ruler.LabelStepMM(), 50);
    ruler.SetScale(-1, 5); // refused
    EXPECT_EQ(ruler.PixelsPerDecimetre(), 75);
    EXPECT_EQ(ruler.ZeroPoint(), 0);
}
