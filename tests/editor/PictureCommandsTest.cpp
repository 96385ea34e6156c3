/*
 * Exercises the main window's picture actions on a TMaster that holds one new document. An image
 * placed on the clipboard becomes a raster figure that is sized and centred on the label, and
 * copying it writes its pixels back to the clipboard. Files dropped on the child become figures.
 * Three effect actions send the selected picture through an IPictureEffectDialogs hook that the
 * test can replace. Every action runs through Trigger, which refreshes enabled states first, and
 * each change is undone to show it was one step that restores the stored payload byte for byte.
 */
#include "base/TLocalizer.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "editor/DesignTools.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TMaster.h"
#include "editor/dialogs/TPictureFileDialog.h"
#include "figures/TBild32.h"
#include "platform/DIBImaging.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The picture commands of the main window: pictures pasted from other programs, copied out as
// pictures, dropped as files, and corrected through the effect dialogs.

namespace {

// Inverts the picture it is given, or cancels.
class InvertingDialogs : public IPictureEffectDialogs {
public:
    // Records every effect it is asked for, even when cancelling, so the tests can check which
    // effect each action requested. When confirm is false it returns false and leaves dib
    // untouched.
    bool EditPicture(PictureEffect effect, TPackedDIB& dib) override {
        asked.push_back(effect);
        if (!confirm) return false;
        // The pixels go through a QImage and back as a 24-bit DIB. With the colours of TwoColours,
        // red 250 becomes 5 after inversion.
        QImage image = BitmapFromDIB(dib);
        image.invertPixels();
        dib = DIBFromBitmap(image, 24);
        return true;
    }
    std::vector<PictureEffect> asked;
    bool confirm = true;
};

class PictureCommandsTest : public ::testing::Test {
protected:
    // Every test starts with a fresh master and a single new document, which child points into;
    // master owns it.
    void SetUp() override {
        master = std::make_unique<TMaster>();
        child = master->NewDocument();
    }
    void TearDown() override {
        // Clears the modified flag on every open document so that destroying the master finds no
        // unsaved changes.
        for (TChild* c : master->Children())
            c->SetModified(false);
        master.reset();
    }
    void Trigger(const char* name) {
        // Refreshes first because enabled states depend on the current selection and clipboard,
        // which the test has just changed.
        master->RefreshNow();
        QAction* a = master->Action(QString::fromLatin1(name));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
    bool Enabled(const char* name) {
        master->RefreshNow();
        // Unlike Trigger, this reads the action without a null check, so the name must exist.
        return master->Action(QString::fromLatin1(name))->isEnabled();
    }
    TEinzelEtikett& Design() { return *child->CurrentDesign(); }
    // Throws std::bad_cast if figure i is not a TBild32.
    TBild32& Picture(int i) { return dynamic_cast<TBild32&>(Design().Figure(i)); }

    // Gives the test its own settings folder for the fixture's lifetime.
    ScopedSettingsFolder settings;
    RecordingPrompt prompt;
    std::unique_ptr<TMaster> master;
    TChild* child = nullptr;
};

// The left column is blue and the rest red, so a copied image can be checked at a known pixel and
// an inversion shows in the red channel.
QImage TwoColours(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(250, 10, 10));
    for (int y = 0; y < h; ++y)
        image.setPixel(0, y, qRgb(10, 10, 250));
    return image;
}

TEST_F(PictureCommandsTest, AnImageFromAnotherProgramIsPastedAsARasterPictureAndCopiedOutAsItsPixels) {
    QApplication::clipboard()->setImage(TwoColours(300, 100));
    EXPECT_TRUE(Enabled("mnuEinfuegen"));
    Trigger("mnuEinfuegen");
    ASSERT_EQ(Design().FigureCount(), 1);
    const TBild32& picture = Picture(0);
    EXPECT_TRUE(picture.IsBitmap());
    EXPECT_EQ(picture.Raster().Width(), 300);
    // Bytes 4 to 7 of the payload carry the stored file's extension. A clipboard image is kept as
    // PNG.
    EXPECT_EQ(picture.Payload().mid(4, 4), QByteArray(".png"));
    // The wider side takes 90 % of the label, the aspect stays, the centre is the label's.
    const QSizeF label = child->Document().Sheet().ShownLabelSize();
    // f is the larger of the two ratios of picture side to 90 % of the label side. A value of 1
    // means the limiting side fills exactly 90 %, and 300 by 100 pixels keeps the ratio of 3.
    const double f = std::max(picture.Width() / (0.9 * label.width()), picture.Height() / (0.9 * label.height()));
    EXPECT_NEAR(f, 1.0, 1e-6);
    EXPECT_NEAR(picture.Width() / picture.Height(), 3.0, 1e-6);
    EXPECT_NEAR(picture.CenterX(), label.width() / 2, 1e-6);

    // The clipboard is emptied first, so any image found afterwards can only come from the copy
    // action.
    QApplication::clipboard()->clear();
    Trigger("mnuKopieren");
    const QImage copied = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    EXPECT_EQ(copied.size(), QSize(300, 100));
    // Column 0 is the blue one from TwoColours.
    EXPECT_EQ(copied.pixel(0, 50), qRgb(10, 10, 250));
    Trigger("mnuRueckgaengig");
    EXPECT_EQ(Design().FigureCount(), 0);
}

TEST(PictureFileDialog, PreviewsRasterPicturesAndMetafilesAndNothingElse) {
    TPictureFileDialog dialog;
    auto* preview = dialog.findChild<QLabel*>(QStringLiteral("imgVorschau"));
    ASSERT_NE(preview, nullptr);
    struct Case {
        const char* file;
        bool shown;
    } cases[] = {{"pictures/logo.jpg", true},
                 {"pictures/badge.png", true},
                 {"metafile/shapes.emf", true},
                 {"metafile/shapes.wmf", true},
                 {"cd-sheet.lab", false}};
    for (const Case& c : cases) {
        // Emits the signal directly instead of selecting a file by hand. The .lab file must leave
        // the preview empty, and every shown preview has its longer side at 200 pixels.
        emit dialog.currentChanged(FixturePath(QString::fromLatin1(c.file)));
        const QPixmap shown = preview->pixmap();
        EXPECT_EQ(!shown.isNull(), c.shown) << c.file;
        if (c.shown) {
            EXPECT_EQ(std::max(shown.width(), shown.height()), 200) << c.file;
        }
    }
}

TEST_F(PictureCommandsTest, InsertPictureTakesUpThePictureTool) {
    Trigger("mnuBildEinfuegen");
    // The action only switches the view's tool and inserts nothing yet.
    EXPECT_EQ(child->View()->Tool(), ToolPicture);
}

TEST_F(PictureCommandsTest, EffectsChangeThePixelsAsOneUndoStepAndKeepTheFileType) {
    InvertingDialogs dialogs;
    // Installs the recording dialogs as a global hook for the effect actions.
    SetPictureEffectDialogs(&dialogs);
    QTemporaryDir dir;
    const QString file = dir.filePath("photo.JPG");
    ASSERT_TRUE(TwoColours(40, 20).save(file, "JPG", 95));
    // One readable file and one that does not exist: the result is one figure and one cannot-read
    // message.
    child->DropPictureFiles({file, dir.filePath("missing.png")}, QPoint(50, 50));
    ASSERT_EQ(Design().FigureCount(), 1);
    EXPECT_EQ(prompt.messages, QStringList{LocText("IDS_CANNOTREADPICT")});
    Design().SelectFigure(0);
    const QByteArray before = Picture(0).Payload();
    // The upper-case extension of the dropped file is kept as it was.
    EXPECT_EQ(before.mid(4, 4), QByteArray(".JPG"));

    struct Case {
        const char* action;
        PictureEffect effect;
    } cases[] = {{"mnuHKIG", PictureEffect::LightnessContrast},
                 {"mnuHSL", PictureEffect::HueSaturation},
                 {"mnuSWCol", PictureEffect::BlackWhiteTint}};
    for (const Case& c : cases) {
        dialogs.asked.clear();
        // Each round starts with only the picture selected.
        Design().ClearSelection();
        Design().SelectFigure(0);
        Trigger(c.action);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0], c.effect);
        Trigger("mnuRueckgaengig");
        // Undo brings back the exact payload, so each confirmed effect was a single undo step.
        EXPECT_EQ(Picture(0).Payload(), before) << c.action;
    }
    Design().SelectFigure(0);
    Trigger("mnuHKIG");
    // Still a JPEG file of the picture's own name, now of the inverted pixels.
    EXPECT_EQ(Picture(0).Payload().mid(4, 4), QByteArray(".JPG"));
    // Inverting the red area takes its red channel from 250 to about 5. The bound of 40 leaves
    // room for JPEG loss.
    EXPECT_LT(qRed(Picture(0).Raster().DIB().Pixel(20, 10)), 40);
    dialogs.confirm = false;
    const QByteArray inverted = Picture(0).Payload();
    // A cancelled dialog changes nothing and records no step. The one undo below therefore
    // reverses the earlier inversion and reaches before.
    Trigger("mnuSWCol");
    EXPECT_EQ(Picture(0).Payload(), inverted);
    Trigger("mnuRueckgaengig");
    EXPECT_EQ(Picture(0).Payload(), before);
    // Removes the hook before dialogs goes out of scope, so it does not stay installed pointing at
    // a destroyed object.
    SetPictureEffectDialogs(nullptr);
}

} // namespace
