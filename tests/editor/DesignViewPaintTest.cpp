/*
 * Tests how the design view paints a label sheet and how its context menu behaves. The paint
 * fixture gives the label and the page the same 50 by 30 size at zoom 3. Each paint check grabs
 * the viewport as an image and reads the colour at a sheet point mapped through Dev. The pure
 * helpers GridPositions, ComputeMarginDistances and TurnMarginDistances are tested directly. The
 * menu tests prepare the popup for a mode and check which named actions and submenus are visible,
 * then trigger actions and check the figure angle, the commands the host records and the zoom.
 */
#include "ViewTestSupport.h"

#include "editor/DesignPainting.h"
#include "editor/TDesignPopupMenu.h"
#include "figures/TRechteck.h"

#include <QAction>
#include <QImage>
#include <QPixmap>

namespace {

// The colour the checks expect on an empty part of the label; outside the label they expect
// DesignBackgroundColor instead.
const QColor kLabelFill(Qt::white);

} // namespace

class DesignViewPaintTest : public DesignViewTest {
protected:
    // SheetChanged comes after all four setters so the view works from the new sizes before the
    // zoom is applied.
    void SetUp() override {
        DesignViewTest::SetUp();
        host.Sheet().SetLabelWidth(50);
        host.Sheet().SetLabelHeight(30);
        host.Sheet().SetPageWidth(50);
        host.Sheet().SetPageHeight(30);
        view.SheetChanged();
        view.SetZoom(3);
    }
    // Renders the viewport on each call, so every change a check depends on has to be made before
    // the grab.
    QImage Grab() { return viewport()->grab().toImage(); }
    // Reads one pixel at the device point Dev gives for sheet coordinates x, y, so checks can be
    // written in sheet units.
    QColor At(const QImage& image, double x, double y) { return image.pixelColor(Dev(x, y)); }
};

// The results imply positions every 5 units from 0 up to the largest multiple not above the
// argument: 50 gives 0 to 50, 11 entries; 32 still ends at 30; 0 gives only 0; a negative size
// gives nothing.
TEST(DesignPainting, GridPositionsIncludeBothEnds) {
    EXPECT_EQ(GridPositions(50).size(), 11u);
    EXPECT_EQ(GridPositions(30).size(), 7u);
    EXPECT_EQ(GridPositions(30).back(), 30);
    EXPECT_EQ(GridPositions(32).back(), 30);
    EXPECT_EQ(GridPositions(0).size(), 1u);
    EXPECT_TRUE(GridPositions(-1).empty());
}

// Before the grid is switched on, the point x 5 shows plain label fill. Afterwards it is grid
// colour, while x 7, between two lines, stays label fill.
TEST_F(DesignViewPaintTest, TheGridShowsEveryFiveMillimetresWhenSwitchedOn) {
    EXPECT_EQ(At(Grab(), 5, 2.5), kLabelFill);
    host.grid = true;
    view.Redraw();
    const QImage image = Grab();
    for (double x : {5.0, 10.0, 25.0, 45.0})
        EXPECT_EQ(At(image, x, 2.5), view.GridColor()) << x;
    EXPECT_EQ(At(image, 15, 7.5), view.GridColor()); // vertical line at 15
    EXPECT_EQ(At(image, 17, 10), view.GridColor());  // horizontal line at 10
    EXPECT_EQ(At(image, 7, 2.5), kLabelFill);
    // Nothing outside the label.
    EXPECT_EQ(At(image, 5, -3), DesignBackgroundColor());
}

// The stored value 0x0000FF comes back as QColor(255, 0, 0), so the low byte of a stored colour is
// red.
TEST_F(DesignViewPaintTest, FiguresAreDrawnInsideTheOutlineAndTheDescriptionBelowTheLabel) {
    host.defaults.FillColor = 0x0000FF; // red
    Add<TRechteck>(25, 15, 20, 10).SetFillColor(0x0000FF);
    const QImage image = Grab();
    EXPECT_EQ(At(image, 25, 15), QColor(255, 0, 0));
    // Some grey text lies in the band under the label.
    const TRect label = host.Sheet().LabelRect(canvas());
    // Counts pixels that differ from the background in a band 10 to 30 device pixels below the
    // label, across its width. More than 20 means text was drawn there, without depending on the
    // font or the exact wording.
    int grey = 0;
    for (int y = label.Bottom + 10; y < label.Bottom + 30; ++y)
        for (int x = label.Left; x < label.Right; ++x)
            if (image.pixelColor(x, y) != DesignBackgroundColor()) ++grey;
    EXPECT_GT(grey, 20);
}

TEST_F(DesignViewPaintTest, PrinterMarginLinesShowWhereThePrinterCannotReach) {
    // Printer margins for left, top, right and bottom. The right one comes back negative from
    // UpdatePrinterMargins, and its line is drawn at 50 - 3 = 47.
    host.printer = {5, 4, 3, 0};
    host.margins = true;
    view.UpdatePrinterMargins();
    EXPECT_EQ(view.MarginDistances(), (TMarginDistances{5, 4, -3, 0}));
    const QImage image = Grab();
    const QColor line(0xC0, 0xC0, 0xFF);
    EXPECT_EQ(At(image, 5, 15), line);
    EXPECT_EQ(At(image, 25, 4), line);
    EXPECT_EQ(At(image, 47, 15), line);
    // A bottom margin of 0 draws no line, so a point just inside the bottom edge keeps the label
    // fill.
    EXPECT_EQ(At(image, 25, 29.9), kLabelFill); // no bottom line
    // A printer symbol 10 pixels above the label at the left line.
    const QPoint top = Dev(5, 0) - QPoint(0, 10);
    EXPECT_NE(image.pixelColor(top), DesignBackgroundColor());
}

TEST(PrinterMargins, DistancesOfASheetAndOfItsTurnedView) {
    TEtikett sheet;
    sheet.SetName(QStringLiteral("VM-7101")); // a sheet that may be shown turned
    sheet.SetPageWidth(210);
    sheet.SetPageHeight(300);
    sheet.SetLabelWidth(80);
    sheet.SetLabelHeight(90);
    sheet.SetCountX(2);
    sheet.SetCountY(3);
    sheet.SetMarginLeft(20);
    sheet.SetMarginTop(10);
    sheet.SetGapX(10);
    sheet.SetGapY(5);
    // Left and top are printer margin minus sheet margin: 5 - 20 = -15 and 4 - 10 = -6. Right is
    // free page edge minus printer: 210 - (20 + 2*80 + 10) - 6 = 14. Bottom is 300 - (10 + 3*90 +
    // 2*5) - 7 = 3.
    const TPrinterMargins printer{5, 4, 6, 7};
    const TMarginDistances upright{-15, -6, 14, 3};
    EXPECT_EQ(ComputeMarginDistances(sheet, printer), upright);
    sheet.SetShowTurned(true);
    ASSERT_TRUE(sheet.ShowTurned());
    // Every turned value comes from the upright ones.
    const TMarginDistances turned{-3, -15, 6, 14};
    EXPECT_EQ(ComputeMarginDistances(sheet, printer), turned);
    EXPECT_EQ(TurnMarginDistances(upright), turned);
}

// Both helpers look entries up by object name. A missing name fails the test and also returns
// false, so a renamed entry cannot pass a not-shown check unnoticed.
class DesignViewMenuTest : public DesignViewTest {
protected:
    bool Shown(const char* name) {
        auto* action = view.PopupMenu().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->isVisible();
    }
    bool MenuShown(const char* name) {
        auto* menu = view.PopupMenu().findChild<QMenu*>(QString::fromLatin1(name));
        EXPECT_NE(menu, nullptr) << name;
        return menu && menu->menuAction()->isVisible();
    }
};

// ModeView hides every figure entry even though a figure is selected; only the zoom entries
// remain.
TEST_F(DesignViewMenuTest, ModeZeroKeepsOnlyTheZoomEntries) {
    Add<TRechteck>(20, 20, 10, 10);
    design().SelectFigure(0);
    view.PrepareContextMenu(TDesignPopupMenu::ModeView);
    for (const char* name : {"mnuPopPosition", "mnuPopPenWidth", "mnuPopPenColor", "mnuPopFill", "mnuPopText",
                             "mnuPopFont", "mnuPopAlign", "mnuPopProperties", "mnuPopField", "mnuPopPictureEffects",
                             "mnuPopRotateRight", "mnuPopRotateLeft", "mnuPopRotate180"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(MenuShown("mnuPopCopyToRing"));
    for (const char* name : {"mnuPopZoomWhole", "mnuPopZoomWidth", "mnuPopZoom50", "mnuPopZoom100", "mnuPopZoom200"})
        EXPECT_TRUE(Shown(name)) << name;
}

TEST_F(DesignViewMenuTest, TheSelectionModeShowsWhatItsFiguresOffer) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TRechteck>(40, 20, 10, 10);
    design().SelectFigure(0);
    view.PrepareContextMenu(TDesignPopupMenu::ModeSelection);
    for (const char* name : {"mnuPopPosition", "mnuPopPenWidth", "mnuPopPenColor", "mnuPopFill", "mnuPopRotateRight",
                             "mnuPopRotateLeft", "mnuPopRotate180", "mnuPopZoom100"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name :
         {"mnuPopText", "mnuPopFont", "mnuPopAlign", "mnuPopProperties", "mnuPopField", "mnuPopPictureEffects"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(MenuShown("mnuPopMoveToRing")); // no rings on this sheet

    // Size and position needs exactly one figure.
    design().SelectFigure(1);
    view.PrepareContextMenu(TDesignPopupMenu::ModeSelection);
    EXPECT_FALSE(Shown("mnuPopPosition"));
    EXPECT_TRUE(Shown("mnuPopFill"));

    // A CD sheet offers its rings.
    host.Sheet().SetName(QStringLiteral("VM-7101"));
    view.PrepareContextMenu(TDesignPopupMenu::ModeSelection);
    EXPECT_TRUE(MenuShown("mnuPopCopyToRing"));
    EXPECT_TRUE(MenuShown("mnuPopCenterOnRing"));
    EXPECT_TRUE(Shown("mnuPopMoveToRing1"));
}

// A right-click on a figure replaces the earlier selection of the other figure with that figure.
// The rotation entries add up: right gives 90, then 180 more gives 270.
TEST_F(DesignViewMenuTest, RightClickOnAFigureSelectsItAndItemsRunTheirCommands) {
    TRechteck& a = Add<TRechteck>(20, 20, 10, 10);
    Add<TRechteck>(40, 20, 10, 10);
    design().SelectFigure(1);
    const QPoint p = Dev(20, 20);
    Mouse(QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    Mouse(QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(design().SelectedCount(), 1);
    EXPECT_EQ(design().SelectedAt(0), &a);
    EXPECT_TRUE(view.PopupMenu().isVisible());
    view.PopupMenu().hide();

    view.PopupMenu().Action(QStringLiteral("mnuPopRotateRight"))->trigger();
    EXPECT_DOUBLE_EQ(a.Angle(), 90);
    view.PopupMenu().Action(QStringLiteral("mnuPopRotate180"))->trigger();
    EXPECT_DOUBLE_EQ(a.Angle(), 270);
    // The pen colour entry changes nothing on the figure itself; it only hands PenColor to the
    // host's command list.
    view.PopupMenu().Action(QStringLiteral("mnuPopPenColor"))->trigger();
    EXPECT_EQ(host.commands, std::vector<TFigureCommand>{TFigureCommand::PenColor});
    view.PopupMenu().Action(QStringLiteral("mnuPopZoom200"))->trigger();
    EXPECT_NEAR(view.Zoom(), 2, 1e-5);
}
