/*
 * Drives the picture-filter dialogs and their widgets with key, mouse and button events.
 * TFilterSlider is checked for its linear and exponential ranges, for its track and number box
 * staying in step, and for OnChange waiting until moves stop; TFilterPic is checked for fitting a
 * picture and copying it at the shown size. Each dialog is compared with its filter called
 * directly: OK gives the whole filtered picture, Cancel the untouched one, and the preview a
 * filtered reduced copy.
 */
#include "pictures/PictureFilters.h"
#include "pictures/dialogs/TDlgFilterHKIG.h"
#include "pictures/dialogs/TDlgFilterHSL.h"
#include "pictures/dialogs/TDlgFilterSWCol.h"
#include "pictures/dialogs/TFilterPic.h"
#include "pictures/dialogs/TFilterSlider.h"
#include "platform/DIBImaging.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// A small photo stand-in: smooth colour ramps in every channel, 4:3, with an odd width.
TPackedDIB Photo(int width = 121, int height = 91, int bits = 24) {
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows with x, green with y and blue with x + y; at 121 x 91, blue runs from 60 to 185,
    // so no channel is flat.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height) + 60));
    if (bits >= 24) return ConvertDIB(DIBFromBitmap(image, 24), bits);
    // A palette picture: a grey ramp.
    TPackedDIB dib = TPackedDIB::Create(width, height, 8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib.ScanLine(y)[x] = uchar((x + y) * 255 / (width + height));
    return dib;
}

// ASSERT only leaves this helper, so a missing button is reported by name and the calling test
// goes on.
void Click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(button) << name;
    button->click();
}

} // namespace

TEST(FilterSlider, KeysMoveWithinTheModesRange) {
    struct Case {
        TSliderMode mode;
        double start;
        Qt::Key key;
        double expected;
    };
    // Linear mode spans -100 to 100: Left and Up step down by 1, Right and Down step up by 1, the
    // page keys move by 10, R resets to 0, and steps stop at the ends, so 95 plus 10 gives 100.
    // Exponential mode spans 0.1 to 10 with steps of 0.1 and 1, so 0.5 minus 1 stops at 0.1, and R
    // resets to 1.
    const Case cases[] = {
        {TSliderMode::smLinear, 5, Qt::Key_Home, -100},
        {TSliderMode::smLinear, 5, Qt::Key_End, 100},
        {TSliderMode::smLinear, 5, Qt::Key_Left, 4},
        {TSliderMode::smLinear, 5, Qt::Key_Up, 4},
        {TSliderMode::smLinear, 5, Qt::Key_Right, 6},
        {TSliderMode::smLinear, 5, Qt::Key_Down, 6},
        {TSliderMode::smLinear, 5, Qt::Key_PageUp, -5},
        {TSliderMode::smLinear, 5, Qt::Key_PageDown, 15},
        {TSliderMode::smLinear, 95, Qt::Key_PageDown, 100},
        {TSliderMode::smLinear, -100, Qt::Key_Left, -100},
        {TSliderMode::smLinear, 37, Qt::Key_R, 0},
        {TSliderMode::smExpo, 2, Qt::Key_Home, 0.1},
        {TSliderMode::smExpo, 2, Qt::Key_End, 10},
        {TSliderMode::smExpo, 2, Qt::Key_Left, 1.9},
        {TSliderMode::smExpo, 2, Qt::Key_PageDown, 3},
        {TSliderMode::smExpo, 0.5, Qt::Key_PageUp, 0.1},
        {TSliderMode::smExpo, 4, Qt::Key_R, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.start << " key " << c.key);
        TFilterSlider slider;
        slider.SetSliderMode(c.mode);
        slider.SetPosition(c.start);
        QTest::keyClick(&slider, c.key);
        EXPECT_NEAR(slider.Position(), c.expected, 1e-9);
    }
}

TEST(FilterSlider, TrackAndNumberBoxFollowEachOther) {
    // The English locale makes the separator in "1.00" a point; the system locale is put back at
    // the end.
    QLocale::setDefault(QLocale(QLocale::English));
    TFilterSlider slider;
    slider.resize(510, slider.height());
    slider.show();
    const int left = slider.TrackLeft(), w = slider.TrackWidth();
    // The even width puts w / 2 and w / 4 on whole pixels; the track stops 12 or 13 pixels before
    // the box, whichever keeps the width even.
    EXPECT_EQ(w % 2, 0);
    EXPECT_EQ(left + w, slider.Edit()->x() - 12 - ((slider.Edit()->x() - 18) % 2));

    // The middle maps to 0 and the left end to -100, and 30 pixels past the right end is clamped
    // to 100.
    EXPECT_DOUBLE_EQ(slider.PositionAt(left + w / 2), 0);
    EXPECT_DOUBLE_EQ(slider.PositionAt(left), -100);
    EXPECT_DOUBLE_EQ(slider.PositionAt(left + w + 30), 100);
    // A click on the track jumps there, and the thumb sits under the mouse.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(left + w / 4, slider.height() / 2));
    // A quarter across gives -50 to within half a unit, the box shows the rounded value, and the
    // thumb sits exactly w / 4 in.
    EXPECT_NEAR(slider.Position(), -50, 0.5);
    EXPECT_EQ(slider.Edit()->text(), QString::number(qRound(slider.Position())));
    EXPECT_EQ(slider.ThumbOffset(), w / 4);
    // Dragging follows the mouse.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(left + w / 4, slider.height() / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(left + w, slider.height() / 2),
                     slider.mapToGlobal(QPointF(left + w, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(left + w, slider.height() / 2));
    EXPECT_DOUBLE_EQ(slider.Position(), 100);

    // The exponential middle is 1, shown with two decimals.
    slider.SetSliderMode(TSliderMode::smExpo);
    // A middle of 1 and a right end of 10 fit a scale from 0.1 to 10 whose middle is their
    // geometric mean.
    EXPECT_DOUBLE_EQ(slider.PositionAt(left + w / 2), 1);
    EXPECT_NEAR(slider.PositionAt(left + w), 10, 1e-12);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(left + w / 2, slider.height() / 2));
    EXPECT_DOUBLE_EQ(slider.Position(), 1);
    EXPECT_EQ(slider.Edit()->text(), QStringLiteral("1.00"));

    // Typing moves the slider; letters do not get in; leaving the box rewrites it.
    slider.SetSliderMode(TSliderMode::smLinear);
    slider.Edit()->setFocus();
    slider.Edit()->clear();
    QTest::keyClicks(slider.Edit(), QStringLiteral("-2x5"));
    EXPECT_EQ(slider.Edit()->text(), QStringLiteral("-25"));
    EXPECT_DOUBLE_EQ(slider.Position(), -25);
    QTest::keyClicks(slider.Edit(), QStringLiteral("0"));
    // Appending 0 makes -250, which the slider clamps to -100; Return then rewrites the box.
    EXPECT_DOUBLE_EQ(slider.Position(), -100);
    QTest::keyClick(slider.Edit(), Qt::Key_Return);
    EXPECT_EQ(slider.Edit()->text(), QStringLiteral("-100"));
    QLocale::setDefault(QLocale::system());
}

TEST(FilterSlider, ChangesRunOnceTheSliderRests) {
    TFilterSlider slider;
    int changes = 0;
    slider.OnChange = [&] { ++changes; };
    // Five moves within the 40 ms delay make no call at once; qWaitFor then waits for the single
    // delayed one.
    slider.SetChangeDelay(40);
    for (int p = 1; p <= 5; ++p)
        slider.SetPosition(p);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));
    QTest::qWait(60); // longer than the delay: the burst still makes one change
    EXPECT_EQ(changes, 1);
    slider.SetPosition(5); // no change, no call
    slider.SetChangeDelay(0);
    slider.SetPosition(6);
    EXPECT_EQ(changes, 2);
    QTest::qWait(60);
    EXPECT_EQ(changes, 2);
}

TEST(FilterPic, FitsThePictureAndPreviewsAtTheShownSize) {
    TFilterPic pic;
    pic.resize(300, 225);
    EXPECT_TRUE(pic.FittedRect().isNull());
    EXPECT_TRUE(pic.PreviewCopy().IsEmpty());
    pic.Dib().SetDIB(Photo(400, 100));
    // 400 x 100 scales by 0.75 to 300 x 75 and is centred at top (225 - 75) / 2 = 75.
    EXPECT_EQ(pic.FittedRect(), QRect(0, 75, 300, 75));
    pic.Dib().SetDIB(Photo(100, 400));
    // 100 x 400 scales by 225 / 400 to 56.25 x 225, is kept as 56 wide, and is centred at (300 -
    // 56) / 2 = 122.
    EXPECT_EQ(pic.FittedRect(), QRect(122, 0, 56, 225));
    pic.SetZoom(0.5);
    // Zoom 0.5 halves this to 28 x 112 at 136, 56, with the half pixel of (225 - 112) / 2 dropped.
    EXPECT_EQ(pic.FittedRect(), QRect(136, 56, 28, 112));
    const TPackedDIB copy = pic.PreviewCopy();
    EXPECT_EQ(copy.Width(), 28);
    EXPECT_EQ(copy.Height(), 112);
    pic.Dib().SetDIB(Photo(1, 1));
    // A new picture resets zoom to 1, and a 1 x 1 picture is enlarged to 225 x 225 at (300 - 225)
    // / 2 = 37.
    EXPECT_EQ(pic.Zoom(), 1.0);
    EXPECT_EQ(pic.FittedRect(), QRect(37, 0, 225, 225));
}

TEST(FilterDialogs, OkFiltersTheWholePictureAndCancelKeepsIt) {
    struct Case {
        const char* name;
        std::function<TDlgFilter*()> make;
        std::vector<double> positions;
        std::function<void(TPackedDIB&)> filter;
    };
    // Each expected picture calls the filter with the values the positions stand for: HKIG's 20,
    // -30 and 10 give 0.2, -0.3 and 0.1, and its last 2 passes as is; HSL's hue 100 gives 0.5
    // while its others are divided by 100; SWCol's 20 and 60 give 0.8 and 0.6.
    const Case cases[] = {
        {"HKIG",
         [] { return new TDlgFilterHKIG; },
         {20, -30, 10, 2},
         [](TPackedDIB& d) { AdjustHKIG(d, nullptr, 0.2, -0.3, 0.1, 2); }},
        {"HSL",
         [] { return new TDlgFilterHSL; },
         {100, -50, 25},
         [](TPackedDIB& d) { AdjustHSL(d, nullptr, 0.5, -0.5, 0.25); }},
        {"SWCol", [] { return new TDlgFilterSWCol; }, {20, 60}, [](TPackedDIB& d) { Colorize(d, nullptr, 0.8, 0.6); }},
    };
    for (const Case& c : cases) {
        for (int bits : {24, 32, 8}) {
            for (QSize size : {QSize(121, 91), QSize(1, 1)}) {
                SCOPED_TRACE(testing::Message() << c.name << " " << bits << " bits " << size.width());
                const TPackedDIB photo = Photo(size.width(), size.height(), bits);
                // A palette picture comes back as 24 bits, so the filter runs on its 24-bit
                // conversion.
                TPackedDIB expected = bits < 24 ? ConvertDIB(photo, 24) : photo;
                c.filter(expected);
                ASSERT_NE(expected, photo);

                for (bool ok : {true, false}) {
                    std::unique_ptr<TDlgFilter> dialog(c.make());
                    dialog->SetPicture(photo);
                    for (size_t i = 0; i < c.positions.size(); ++i)
                        dialog->Slider(int(i))->SetPosition(c.positions[i]);
                    Click(dialog.get(), ok ? "BtnOK" : "Button2");
                    EXPECT_EQ(dialog->result(), ok ? QDialog::Accepted : QDialog::Rejected);
                    EXPECT_EQ(dialog->Picture(), ok ? expected : photo);
                }
            }
        }
    }
}

TEST(FilterDialogs, PreviewFiltersAReducedCopyOnceTheSlidersRest) {
    TDlgFilterHSL dialog;
    const TPackedDIB photo = Photo(400, 300);
    dialog.SetPicture(photo);
    EXPECT_EQ(dialog.Preview()->Dib().DIB(), StretchDIB(photo, 300, 225));
    dialog.Slider(0)->SetPosition(100);
    dialog.Slider(1)->SetPosition(-100);
    TPackedDIB expected = StretchDIB(photo, 300, 225);
    // Positions 100 and -100 give 0.5 and -1, and the third slider stays at 0.
    AdjustHSL(expected, nullptr, 0.5, -1, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Preview()->Dib().DIB() == expected; }, 5000));
    // Reset brings the neutral preview back at once.
    Click(&dialog, "BtnZuruecksetzen");
    EXPECT_EQ(dialog.Slider(0)->Position(), 0);
    EXPECT_EQ(dialog.Preview()->Dib().DIB(), StretchDIB(photo, 300, 225));
    EXPECT_EQ(dialog.Picture(), photo);
}

TEST(FilterDialogs, BlackAndWhiteGivesTheMeanGreyAndStartsTinted) {
    TDlgFilterSWCol dialog;
    // The defaults -80 and -40 correspond to 0.3 and 0.1 for Colorize.
    EXPECT_EQ(dialog.Slider(0)->Position(), -80);
    EXPECT_EQ(dialog.Slider(1)->Position(), -40);
    const TPackedDIB photo = Photo();
    dialog.SetPicture(photo);
    // The preview is tinted from the start, with the default hue and saturation.
    TPackedDIB tinted = dialog.Original()->PreviewCopy();
    Colorize(tinted, nullptr, 0.3, 0.1);
    EXPECT_EQ(dialog.Preview()->Dib().DIB(), tinted);
    // BtnSchwarzWeiss sets the second slider to -100; after OK, each sampled pixel is the integer
    // mean of its channels.
    Click(&dialog, "BtnSchwarzWeiss");
    EXPECT_EQ(dialog.Slider(1)->Position(), -100);
    Click(&dialog, "BtnOK");
    const TPackedDIB& grey = dialog.Picture();
    for (int y = 0; y < photo.Height(); y += 7)
        for (int x = 0; x < photo.Width(); x += 5) {
            const QRgb in = photo.Pixel(x, y), out = grey.Pixel(x, y);
            const int mean = (qRed(in) + qGreen(in) + qBlue(in)) / 3;
            ASSERT_EQ(out, qRgb(mean, mean, mean)) << x << "," << y;
        }
}
