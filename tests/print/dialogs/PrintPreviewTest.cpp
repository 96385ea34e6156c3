/*
 * Tests the print preview. TPrintPreviewDlg shows a list of QPicture pages in a scroll box, with a
 * zoom mode (original size, stepped free zoom, page width, page height, whole page), paging by
 * keys, buttons and ShowPage, and drawing at the screen's device pixel ratio. ShowGeneratedPreview
 * runs a page generator under the modal TPreviewProgressDlg, whose show-now button makes the
 * generator's page-break callback stop it, and then shows the preview modally; ShowSheetPreview
 * does this for a label sheet. Because those calls block in modal dialogs, the tests poll
 * activeModalWidget from a QTimer to act on them and close them.
 */
#include "print/dialogs/PrintPreview.h"
#include "common/ToolRun.h"
#include "document/TEtikett.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/TPrintChoices.h"
#include "print/dialogs/PreviewPageView.h"
#include "print/dialogs/TPreviewProgressDlg.h"
#include "print/dialogs/TPrintPreviewDlg.h"
#include "render/TScaler.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

// A page of the size with a black frame, as the page generation draws it.
QPicture Page(int width, int height) {
    QPicture picture;
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The frame is drawn to width - 1 and height - 1, so its one-pixel outline stays inside the
    // page size.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.end();
    // The bounding rect is set explicitly, so the picture reports exactly width x height as its
    // size.
    picture.setBoundingRect(QRect(0, 0, width, height));
    return picture;
}

struct ShownPreview {
    // Showing the dialog and waiting for exposure gives the scroll box its real viewport before a
    // test measures or fits anything.
    explicit ShownPreview(QList<QPicture> pages, QSize size = {700, 500}) : dialog(nullptr, pages) {
        dialog.resize(size);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Resize(QSize size) {
        dialog.resize(size);
        // Processing events lets the dialog handle the resize, which refits the page in a fitting
        // mode.
        QApplication::processEvents();
    }
    TPrintPreviewDlg dialog;
};

} // namespace

TEST(PrintPreview, ZoomStepsFromOriginalSizeWithTheirLimits) {
    ShownPreview p({Page(800, 600)});
    p.dialog.OriginalSize();
    EXPECT_EQ(p.dialog.PictureSize(), QSize(800, 600));
    // Each ZoomIn multiplies the size by 1.1: 800 x 600 becomes 880 x 660, then 968 x 726.
    p.dialog.ZoomIn();
    EXPECT_EQ(p.dialog.PictureSize(), QSize(880, 660));
    p.dialog.ZoomIn();
    EXPECT_EQ(p.dialog.PictureSize(), QSize(968, 726));
    EXPECT_EQ(p.dialog.Mode(), TPrintPreviewDlg::ZoomFree);
    // Thirty more steps hit the upper limit of 3200 x 2400, four times the page.
    for (int i = 0; i < 30; ++i)
        p.dialog.ZoomIn();
    EXPECT_EQ(p.dialog.PictureSize(), QSize(3200, 2400));
    // The spacer keeps the scroll range 20 pixels beyond the picture.
    EXPECT_EQ(p.dialog.Spacer()->geometry(), QRect(3220, 2420, 20, 20));
    // The picture sits 20 pixels in. The 20 x 20 spacer at its far corner (3220, 2420) gives the
    // same margin after it.
    EXPECT_EQ(p.dialog.Picture()->pos(), QPoint(20, 20));
    for (int i = 0; i < 60; ++i)
        p.dialog.ZoomOut();
    // Sixty ZoomOut steps reach the lower limit of 80 x 60, a tenth of the page.
    EXPECT_EQ(p.dialog.PictureSize(), QSize(80, 60));
}

TEST(PrintPreview, FirstShowFitsPageOneAndFitsFollowTheWindow) {
    ShownPreview p({Page(800, 600), Page(600, 800)});
    EXPECT_EQ(p.dialog.PageIndex(), 0);
    EXPECT_EQ(p.dialog.Mode(), TPrintPreviewDlg::ZoomWholePage);
    // The 40 in the checks below is the 20-pixel margin on both sides.
    const QSize client = p.dialog.ScrollBox()->maximumViewportSize();
    const QSize shown = p.dialog.PictureSize();
    // The page with its margins fills the box along one side and fits along the other.
    EXPECT_TRUE(shown.width() + 40 == client.width() || shown.height() + 40 == client.height());
    EXPECT_LE(shown.width() + 40, client.width());
    EXPECT_LE(shown.height() + 40, client.height());
    // The sides of picture plus margins keep the ratio of the 800 x 600 page with its margins, 840
    // : 640.
    EXPECT_NEAR(double(shown.width() + 40) / (shown.height() + 40), 840.0 / 640.0, 0.01);

    p.dialog.PageWidth();
    const int narrow = p.dialog.PictureSize().width();
    // Page width keeps the page's ratio, so the height is 600 / 800 = 0.75 of the width.
    EXPECT_EQ(p.dialog.PictureSize().height(), qRound(narrow * 0.75));
    // A fitting mode refits on resize: 200 more pixels of window width give 200 more pixels of
    // picture width.
    p.Resize(p.dialog.size() + QSize(200, 0));
    EXPECT_EQ(p.dialog.PictureSize().width(), narrow + 200);

    p.dialog.PageHeight();
    const int low = p.dialog.PictureSize().height();
    p.Resize(p.dialog.size() + QSize(0, 100));
    EXPECT_EQ(p.dialog.PictureSize().height(), low + 100);

    // A free zoom is kept through a resize.
    p.dialog.ZoomIn();
    const QSize zoomed = p.dialog.PictureSize();
    p.Resize(p.dialog.size() + QSize(150, 50));
    // The zoom is free now, so the resize leaves the size as it was.
    EXPECT_EQ(p.dialog.PictureSize(), zoomed);
}

TEST(PrintPreview, PagingStaysInRangeAndKeepsTheZoom) {
    // The last page is far too large for one image: it keeps its size and is drawn where it is seen.
    ShownPreview p({Page(800, 600), Page(400, 300), QPicture(), Page(20000, 10000)});
    auto* label = p.dialog.findChild<QLabel*>(QStringLiteral("lblSeitenzahl"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("1/4"));
    p.dialog.OriginalSize();
    // PageUp on the first page stays there.
    QTest::keyClick(&p.dialog, Qt::Key_PageUp);
    EXPECT_EQ(p.dialog.PageIndex(), 0);
    // The key also pages when it is sent to the scroll box.
    QTest::keyClick(p.dialog.ScrollBox(), Qt::Key_PageDown);
    EXPECT_EQ(p.dialog.PageIndex(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("2/4"));
    EXPECT_EQ(p.dialog.NaturalSize(), QSize(400, 300));
    // After paging, the shown size stays 800 x 600, although the new page's natural size is 400 x
    // 300.
    EXPECT_EQ(p.dialog.PictureSize(), QSize(800, 600));
    // The next button is found by object name and clicked through the meta-object.
    p.dialog.findChild<QWidget*>(QStringLiteral("BtnNext"))
        ->metaObject()
        ->invokeMethod(p.dialog.findChild<QWidget*>(QStringLiteral("BtnNext")), "click");
    EXPECT_EQ(p.dialog.PageIndex(), 2);
    // A page that cannot be drawn is an empty picture of one pixel.
    EXPECT_EQ(p.dialog.NaturalSize(), QSize(1, 1));
    p.dialog.OriginalSize();
    EXPECT_EQ(p.dialog.PictureSize(), QSize(1, 1));
    p.dialog.ZoomIn();
    p.dialog.PageWidth();
    p.dialog.WholePage();
    QTest::keyClick(&p.dialog, Qt::Key_PageDown);
    EXPECT_EQ(p.dialog.NaturalSize(), QSize(20000, 10000));
    p.dialog.OriginalSize();
    p.dialog.Picture()->repaint();
    // At original size the 20000 x 10000 page has no cached image after a repaint.
    EXPECT_TRUE(p.dialog.Picture()->Image().isNull());
    QTest::keyClick(&p.dialog, Qt::Key_PageDown);
    // Past the last page, and at the out-of-range indexes 7 and -1, the index stays at 3.
    p.dialog.ShowPage(7);
    p.dialog.ShowPage(-1);
    EXPECT_EQ(p.dialog.PageIndex(), 3);
    EXPECT_EQ(label->text(), QStringLiteral("4/4"));
}

// The page is drawn at the screen's device pixels and fitted by its logical size: with a scale
// factor of 2 a line one pixel wide at 100 % covers two device pixels, without the grey of a
// stretched image beside it. The test runs itself again under that scale factor.
TEST(PrintPreview, PageIsDrawnAtTheScreensDevicePixels) {
    QPicture page;
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, 200, 100), Qt::white);
    painter.fillRect(QRect(50, 0, 1, 100), Qt::black);
    painter.end();
    page.setBoundingRect(QRect(0, 0, 200, 100));
    ShownPreview p({page});
    // The ratio is 1 on a plain screen and 2 in the rerun below.
    const qreal ratio = p.dialog.devicePixelRatioF();
    EXPECT_EQ(p.dialog.NaturalSize(), QSize(200, 100));
    p.dialog.OriginalSize();
    p.dialog.Picture()->repaint();
    const QPixmap& image = p.dialog.Picture()->Image();
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    // The cached image is made in device pixels: at ratio 2 the 200 x 100 page becomes 400 x 200.
    ASSERT_EQ(image.size(), QSize(200, 100) * ratio);
    const QImage pixels = image.toImage();
    // At ratio 2 the line covers device columns 100 and 101. The loop checks columns 99 to 102 and
    // expects white, black, black, white.
    const int left = qRound(50 * ratio), right = qRound(51 * ratio); // the line's device columns
    for (int x = left - 1; x <= right; ++x)
        EXPECT_EQ(pixels.pixelColor(x, 50), x < left || x >= right ? QColor(Qt::white) : QColor(Qt::black)) << x;

    // Fitting works in logical pixels whatever the ratio.
    p.dialog.WholePage();
    const QSize client = p.dialog.ScrollBox()->maximumViewportSize();
    // The whole page fits along the width here: picture plus 40 equals the viewport width in
    // logical pixels.
    EXPECT_EQ(p.dialog.PictureSize().width() + 40, client.width());

    // Without QT_SCALE_FACTOR set, the same binary runs again with only this test and a factor of
    // 2. Inside that run the variable is set, so the else branch checks the ratio.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
        const ToolRun run =
            RunTool(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PrintPreview.PageIsDrawnAtTheScreensDevicePixels")});
        // The variable is removed again, so later tests in this process see the environment as
        // before.
        qunsetenv("QT_SCALE_FACTOR");
        EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    } else {
        EXPECT_EQ(ratio, 2.0);
    }
}

TEST(PrintPreview, ShowNowStopsAtTheNextPageBreak) {
    struct Case {
        int clickOnPage; // 0: never
        int expectedPages;
    };
    // A show-now click on page 1 stops at the break before page 2, giving one page. On page 3 no
    // later break is asked, so all three pages come out, as when it is never clicked.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 3}}) {
        SCOPED_TRACE(c.clickOnPage);
        QStringList pageTexts;
        int shownPages = -1;
        // The generator asks pageBreak before each page after the first and stops when it returns
        // true.
        const auto generate = [&](const std::function<bool(int)>& pageBreak) {
            QList<QPicture> pages;
            for (int page = 1; page <= 3; ++page) {
                if (page > 1 && pageBreak(page)) break;
                auto* progress = qobject_cast<TPreviewProgressDlg*>(QApplication::activeModalWidget());
                EXPECT_TRUE(progress && progress->isVisible());
                if (progress) pageTexts << progress->PageLabel()->text();
                // The click arrives as an event while the page is made.
                if (page == c.clickOnPage) QTimer::singleShot(0, progress->ShowNowButton(), &QPushButton::click);
                pages << Page(100, 100 + page);
            }
            return pages;
        };
        // The preview window comes up once the generation returns; look and close it.
        QTimer watch;
        // Every 5 ms the timer looks for the modal preview, records its page count and closes it,
        // which lets ShowGeneratedPreview return.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* preview = qobject_cast<TPrintPreviewDlg*>(QApplication::activeModalWidget())) {
                shownPages = preview->PageCount();
                preview->close();
            }
        });
        watch.start(5);
        ShowGeneratedPreview(nullptr, generate);
        EXPECT_EQ(shownPages, c.expectedPages);
        // The progress page label is empty while page 1 is made and reads "2" for page 2. The
        // default "2" lets the one-page case pass.
        EXPECT_EQ(pageTexts.value(0), QString());
        EXPECT_EQ(pageTexts.value(1, QStringLiteral("2")), QStringLiteral("2"));
    }
}

TEST(PrintPreview, AFailingGenerationClosesTheProgressAndReportsTheError) {
    bool previewShown = false;
    QTimer watch;
    // The flag is set only if the preview ever comes up as the modal widget.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<TPrintPreviewDlg*>(QApplication::activeModalWidget())) previewShown = true;
    });
    watch.start(1);
    EXPECT_THROW(ShowGeneratedPreview(nullptr,
                                      [](const std::function<bool(int)>&) -> QList<QPicture> {
                                          throw AppError(QStringLiteral("no paper"));
                                      }),
                 AppError);
    // No modal dialog is left after the exception, so the progress dialog was closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(previewShown);
}

TEST(PrintPreview, SheetPreviewShowsEverySheetOrThoseBeforeShowNow) {
    TLabelDocument document;
    TEtikett& sheet = document.Sheet();
    sheet.SetPageWidth(210);
    sheet.SetPageHeight(297);
    sheet.SetLabelWidth(60);
    sheet.SetLabelHeight(30);
    sheet.SetMarginLeft(10);
    sheet.SetMarginTop(10);
    sheet.SetGapX(5);
    sheet.SetGapY(5);
    sheet.SetCountX(3);
    sheet.SetCountY(8);
    TSheetPrintChoices choices;
    // With 3 x 8 = 24 labels to a sheet, 30 labels need 2 sheets.
    choices.Count = 30;

    for (bool showNow : {false, true}) {
        SCOPED_TRACE(showNow);
        int shownPages = -1;
        QSize natural;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* progress = qobject_cast<TPreviewProgressDlg*>(modal)) {
                // The click comes on the first poll while the progress dialog is up, so show-now
                // stops after the first sheet.
                if (showNow) progress->ShowNowButton()->click();
            } else if (auto* preview = qobject_cast<TPrintPreviewDlg*>(modal)) {
                shownPages = preview->PageCount();
                natural = preview->NaturalSize();
                preview->close();
            }
        });
        watch.start(0);
        ShowSheetPreview(nullptr, document, choices);
        EXPECT_EQ(shownPages, showNow ? 1 : 2);
        // A4 at screen resolution.
        EXPECT_NEAR(natural.width(), 210 / 25.4 * TCustomScaler::ScreenDpiX(), 1);
        EXPECT_NEAR(natural.height(), 297 / 25.4 * TCustomScaler::ScreenDpiY(), 1);
    }
}

TEST(PrintPreview, OpenedFromAPrintDialogTakesTheMainWindowsPlace) {
    QWidget main;
    main.setGeometry(40, 50, 1000, 700);
    QDialog wizard(&main);
    wizard.setGeometry(300, 200, 480, 440);
    TPrintPreviewDlg preview(&wizard, {});
    // The preview takes the geometry of the wizard's parent window, not that of the wizard.
    EXPECT_EQ(preview.geometry(), main.geometry());
}
