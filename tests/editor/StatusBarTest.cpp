#include "MasterTestSupport.h"

#include "editor/MasterToolBars.h"
#include "figures/SnapService.h"
#include "render/TScaleCanvas.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

// The status bar: the hints on the left, and on the right the pointer's place on the label, the
// selection's place, size and angle, and the zoom, in the user's number format.

namespace {

class StatusBarTest : public MasterWindowTest {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MasterWindowTest::SetUp();
    }
    void TearDown() override {
        MasterWindowTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    QString Field(const char* name) {
        master->RefreshNow();
        const auto* label = master->statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    QString Selection(const char* x, const char* y, const char* w, const char* h) {
        return master->FormText(QStringLiteral("IDS_STATUSAUSWAHL"))
            .arg(QString::fromLatin1(x), QString::fromLatin1(y), QString::fromLatin1(w), QString::fromLatin1(h));
    }
};

TEST_F(StatusBarTest, ThePointerFieldFollowsTheMouseOverTheLabel) {
    TChild* child = master->NewDocument();
    TDesignView& view = *child->View();
    view.SetZoom(4); // a pixel is less than a tenth of a millimetre
    QWidget* viewport = view.MMWin().viewport();
    const TScaleCanvas& canvas = view.MMWin().DirectCanvas();
    struct Case {
        double x, y;
        const char* shown[2];
    } const cases[] = {{12.5, 30, {"12,5", "30,0"}}, {-3.2, 0.01, {"-3,2", "0,0"}}, {-0.01, 101.8, {"0,0", "101,8"}}};
    for (const Case& c : cases) {
        const QPoint at = canvas.PointToDev(c.x, c.y);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(Field("lblZeiger"), master->FormText(QStringLiteral("IDS_STATUSZEIGER"))
                                          .arg(QString::fromLatin1(c.shown[0]), QString::fromLatin1(c.shown[1])));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(Field("lblZeiger"), QString());
    // The hints keep their place on the left.
    master->ShowStatusText(QStringLiteral("Hinweis"));
    EXPECT_EQ(master->statusBar()->currentMessage(), QStringLiteral(" Hinweis"));
}

TEST_F(StatusBarTest, TheSelectionFieldShowsPlaceSizeAndAngle) {
    master->NewDocument();
    AddBox(30, 20); // 20 x 10 mm about (30, 20)
    AddBox(60, 25); // and about (60, 25)
    Design().ClearSelection();
    EXPECT_EQ(Field("lblAuswahl"), QString());

    // One figure: its box before turning, and its angle.
    Design().SelectFigure(0);
    EXPECT_EQ(Field("lblAuswahl"), Selection("20,0", "15,0", "20,0", "10,0") + QStringLiteral("  0°"));
    Design().RotateSelectionBy(12.5);
    Design().MoveSelectionBy(0.3, -0.5);
    EXPECT_EQ(Field("lblAuswahl"), Selection("20,3", "14,5", "20,0", "10,0") + QStringLiteral("  12,5°"));
    Design().RotateSelectionBy(-25);
    EXPECT_EQ(Field("lblAuswahl"), Selection("20,3", "14,5", "20,0", "10,0") + QStringLiteral("  347,5°"));

    // Several: the box around them, without an angle.
    Design().RotateSelectionBy(12.5);
    Design().MoveSelectionBy(-0.3, 0.5);
    Design().SelectFigure(1);
    EXPECT_EQ(Field("lblAuswahl"), Selection("20,0", "15,0", "50,0", "15,0"));
}

TEST_F(StatusBarTest, TheZoomFieldFollowsEveryZoomAndGoesWithTheLastDocument) {
    TChild* child = master->NewDocument();
    child->View()->SetZoom(1.5f);
    EXPECT_EQ(Field("lblZoom"), QStringLiteral("150 %"));
    // The wheel reports its zoom as well.
    QWidget* viewport = child->View()->MMWin().viewport();
    QWheelEvent wheel(QPointF(10, 10), QPointF(viewport->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QApplication::processEvents();
    const auto* zoom = master->statusBar()->findChild<QLabel*>(QStringLiteral("lblZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->text(), QStringLiteral("180 %"));

    master->CloseDocument(child);
    QApplication::processEvents();
    EXPECT_EQ(Field("lblZoom"), QString());
    EXPECT_EQ(Field("lblAuswahl"), QString());
}

TEST_F(StatusBarTest, TheGridWidthMenuMarksTheWidthInForce) {
    auto* button = master->findChild<QToolButton*>(QStringLiteral("RastenBtn"));
    ASSERT_NE(button, nullptr);
    const auto checked = [&] {
        QStringList widths;
        for (QAction* a : button->menu()->actions())
            if (a->isChecked()) widths << a->text();
        return widths;
    };
    master->ToolBars().SetGridWidth(2.5);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("2,5 mm")});
    // A width the menu does not offer marks none.
    master->ToolBars().SetGridWidth(0.25);
    EXPECT_EQ(checked(), QStringList());
    // Choosing from the menu sets the width and moves the mark.
    for (QAction* a : button->menu()->actions())
        if (a->text() == QStringLiteral("5 mm")) a->trigger();
    EXPECT_DOUBLE_EQ(GridStep(), 5);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("5 mm")});
}

} // namespace
