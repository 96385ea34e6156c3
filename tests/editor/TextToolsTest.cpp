/*
 * Tests the creation tools for text-like figures. Each tool is looked up with FindDesignTool and
 * given a TToolCreation that carries the owning document, the dragged rectangle, the toolbar
 * defaults and an optional field index. The tool builds the figure, asks the content dialog
 * registered for the figure's class byte, and returns null when that dialog cancels.
 * ScriptedDialog registers a lambda for the length of a scope, so each test decides the dialog's
 * answer and content. The last two tests save, reload and render the made figures, and check text
 * fitting with a clicked placement.
 */
#include "document/DesignRenderer.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "editor/DesignTools.h"
#include "figures/FigureDialogs.h"
#include "figures/TCharSymbol.h"
#include "figures/TFieldText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRTFText.h"
#include "figures/TText.h"
#include "figures/TZaehlerfeld.h"
#include "richtext/RTFDocument.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Installs a stand-in content dialog for one class for the life of the object.
class ScriptedDialog {
public:
    // Registration is keyed by class byte, so two objects for the same class would replace each
    // other, and the first destroyed would clear the other's dialog.
    ScriptedDialog(uint8_t classByte, FigureDialog dialog) : classByte_(classByte) {
        SetFigureDialog(classByte, std::move(dialog));
    }
    ~ScriptedDialog() { SetFigureDialog(classByte_, nullptr); }

private:
    // Kept only so the destructor can unregister the same class.
    uint8_t classByte_;
};

class TextToolsTest : public ::testing::Test {
protected:
    TextToolsTest() {
        // Adds a design only if the new document has none, so the tools always have a current
        // design.
        if (document.DesignCount() == 0) document.AddDesign(QStringLiteral("Etikett 1"));
        creation.owner = &document;
        creation.start = QPoint(10, 10);
        // Simulates a drag from (10, 10) to (110, 50) in creation coordinates.
        creation.end = QPoint(110, 50);
        creation.defaults.FontName = QStringLiteral("DejaVu Sans");
        creation.defaults.FontSize = 20;
        creation.defaults.FontColor = 0x0000FF;
        creation.defaults.Bold = true;
        creation.defaults.Underline = true;
        creation.defaults.HorizontalAlign = 2;
        creation.defaults.VerticalAlign = 0;
        creation.defaults.PenColor = 0x00FF00;
        creation.defaults.PenWidth = 0.5f;
        creation.defaults.FillColor = 0xFF0000;
    }
    // Null means the tool's dialog cancelled or the request could not be met.
    std::unique_ptr<TFigure> Create(int tag) { return FindDesignTool(tag)->create(creation); }

    TLabelDocument document;
    TToolCreation creation;
};

TEST_F(TextToolsTest, TheTextToolTakesTheToolBarsFontAndItsDialogsAnswer) {
    bool confirm = false;
    IFigureDesign* seen = nullptr;
    // The lambda records the figure's design, which shows that the figure is already attached to
    // the current design while its dialog runs.
    ScriptedDialog dialog(TText::kClassByte, [&](TFigure& f) {
        seen = f.Design();
        dynamic_cast<TText&>(f).SetText(QStringLiteral("Hallo"));
        return confirm;
    });
    EXPECT_EQ(Create(ToolText), nullptr); // cancelled: nothing is created
    EXPECT_EQ(seen, document.CurrentDesign());
    confirm = true;
    // Asked for as a plain text, kept as the rich text a file gives back for it.
    auto figure = Create(ToolText);
    auto* text = dynamic_cast<TRTFText*>(figure.get());
    ASSERT_TRUE(text);
    // The text tool hands back a TRTFText with that class's byte, not a TText.
    EXPECT_EQ(text->ClassByte(), TRTFText::kClassByte);
    QTextDocument shown;
    ReadRTFInto(text->RTF(), shown);
    EXPECT_EQ(shown.toPlainText(), "Hallo");
    // The default colour 0x0000FF is expected as QColor(255, 0, 0), so the low byte is read as
    // red.
    EXPECT_EQ(text->CharProperty(), (TRTFProperty{"DejaVu Sans", 20, TRTFProperty::Bold | TRTFProperty::Underline,
                                                  QColor(255, 0, 0)}));
    EXPECT_EQ(text->HAlign(), 2);
    EXPECT_EQ(text->VAlign(), 0);
    EXPECT_EQ(text->Design(), document.CurrentDesign());

    // An empty font name and a size of 0 fall back to Arial 12.
    creation.defaults.FontName.clear(); // nothing chosen: Arial 12
    creation.defaults.FontSize = 0;
    figure = Create(ToolText);
    EXPECT_EQ(dynamic_cast<TRTFText&>(*figure).CharProperty().Name, "Arial");
    EXPECT_EQ(dynamic_cast<TRTFText&>(*figure).CharProperty().Size, 12);
}

TEST_F(TextToolsTest, TheCircleTextToolMakesARichCircleText) {
    ScriptedDialog dialog(TRotateRTFText::kClassByte, [](TFigure&) { return true; });
    auto figure = Create(ToolCircleText);
    auto* circle = dynamic_cast<TRotateRTFText*>(figure.get());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->CharProperty().Name, "DejaVu Sans");
}

TEST_F(TextToolsTest, ADroppedFieldIsShownAtOnceAndTheToolAsks) {
    TEinzelEtikett& design = document.Design(document.CurrentDesignIndex());
    const QStringList ids = design.FieldIds();
    ASSERT_GT(ids.size(), 2);
    int asked = 0;
    // The comma expression counts the call and then cancels.
    ScriptedDialog dialog(TFieldText::kClassByte, [&](TFigure&) { return ++asked, false; });
    creation.fieldIndex = 2;
    auto figure = Create(ToolFieldText);
    ASSERT_TRUE(figure);
    // A valid field index makes the figure at once, with that field, and without asking the
    // dialog.
    EXPECT_EQ(dynamic_cast<TFieldText&>(*figure).FieldId(), ids[2]);
    EXPECT_EQ(asked, 0);
    creation.fieldIndex = int(ids.size()); // a field that is not there
    // An index one past the last field gives null, and asked staying 0 until later shows the
    // dialog was not asked for it.
    EXPECT_EQ(Create(ToolFieldText), nullptr);
    creation.fieldIndex = -1; // the tool: the chooser decides
    // With no index the dialog is asked. Its cancel yields null, which makes asked exactly 1.
    EXPECT_EQ(Create(ToolFieldText), nullptr);
    EXPECT_EQ(asked, 1);
}

TEST_F(TextToolsTest, ASymbolTakesPenAndFillAndIsDiscardedWhenCancelled) {
    bool confirm = false;
    ScriptedDialog dialog(TCharSymbol::kClassByte, [&](TFigure& f) {
        // The contours are set only when confirming, so a cancelled symbol is discarded before it
        // gets any shape.
        if (confirm) dynamic_cast<TCharSymbol&>(f).SetContours(TCharSymbol::CrossedSquare());
        return confirm;
    });
    EXPECT_EQ(Create(ToolSymbol), nullptr);
    confirm = true;
    auto figure = Create(ToolSymbol);
    auto* symbol = dynamic_cast<TCharSymbol*>(figure.get());
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->PenColor(), 0x00FF00u);
    EXPECT_FLOAT_EQ(float(symbol->PenWidth()), 0.5f);
    // A solid fill is made from the default FillColor.
    EXPECT_EQ(symbol->Fill().FillKind(), TFillData::KindSolid);
    EXPECT_EQ(symbol->Fill().Color(), 0xFF0000u);
    // A FillColor of 1 gives no fill at all instead of a solid one.
    creation.defaults.FillColor = 1;
    figure = Create(ToolSymbol);
    EXPECT_EQ(dynamic_cast<TCharSymbol&>(*figure).Fill().FillKind(), TFillData::KindNone);
}

} // namespace

// What a tool makes looks the same after saving and reopening, pixel for pixel.
TEST_F(TextToolsTest, ATextLooksTheSameAfterSavingAndReopening) {
    ScriptedDialog text(TText::kClassByte, [](TFigure& f) {
        dynamic_cast<TText&>(f).SetText(QStringLiteral("12 Baker Street"));
        return true;
    });
    ScriptedDialog rich(TRTFText::kClassByte, [](TFigure& f) {
        dynamic_cast<TRTFText&>(f).SetPlainText(QStringLiteral("12 Baker Street"));
        return true;
    });
    ScriptedDialog circle(TRotateRTFText::kClassByte, [](TFigure& f) {
        dynamic_cast<TRotateRTFText&>(f).SetPlainText(QStringLiteral("12 Baker Street"));
        return true;
    });
    creation.defaults.FontName = QStringLiteral("Arial");
    creation.defaults.FontSize = 12;
    // The same three dialogs serve every round. Each tool only uses the one registered for the
    // class it makes.
    for (const int tool : {int(ToolText), int(ToolRichText), int(ToolCircleText)}) {
        SCOPED_TRACE(tool);
        TLabelDocument made;
        made.AddDesign(QStringLiteral("Etikett 1"));
        creation.owner = &made;
        std::unique_ptr<TFigure> figure = Create(tool);
        ASSERT_TRUE(figure);
        figure->SetCenterX(30);
        figure->SetCenterY(20);
        // The circle text gets a 36 by 36 mm square, and the others a 50 by 10 mm box, both
        // centred at (30, 20).
        figure->SetWidth(tool == ToolCircleText ? 36 : 50);
        figure->SetHeight(tool == ToolCircleText ? 36 : 10);
        made.Design(0).AddFigure(std::move(figure));
        // The image is rendered before saving, so the comparison covers the whole path through the
        // file and back.
        const QImage before = RenderDesignImage(made, 0, 200);

        QTemporaryDir dir;
        TEtikettFiler(made).SaveToFile(dir.filePath("made.lab"));
        TLabelDocument reopened;
        TEtikettFiler(reopened).LoadFromFile(dir.filePath("made.lab"));
        const QImage after = RenderDesignImage(reopened, 0, 200);
        // A loaded figure must draw exactly the same pixels as the figure it was saved from.
        EXPECT_EQ(after, before);
        int ink = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                ink += qGray(before.pixel(x, y)) < 100;
        EXPECT_GT(ink, 100) << "the text is drawn";
    }
}

// A text placed with a click takes the size of what it holds; a box too small for its text says so.
TEST_F(TextToolsTest, AClickedTextFitsItsContent) {
    ScriptedDialog text(TText::kClassByte, [](TFigure& f) {
        dynamic_cast<TText&>(f).SetText(QStringLiteral("12 Baker Street"));
        return true;
    });
    ScriptedDialog rich(TRTFText::kClassByte, [](TFigure& f) {
        dynamic_cast<TRTFText&>(f).SetPlainText(QStringLiteral("12 Baker Street\nLondon"));
        return true;
    });
    ScriptedDialog counter(TZaehlerfeld::kClassByte, [](TFigure& f) {
        dynamic_cast<TZaehlerfeld&>(f).SetDigits(6);
        return true;
    });
    creation.defaults.FontName = QStringLiteral("Arial");
    creation.defaults.FontSize = 12;
    creation.defaults.Bold = creation.defaults.Underline = false;
    // A clicked placement asks the tool to size the figure to its content instead of to the
    // dragged rectangle.
    creation.clicked = true;
    const struct {
        int tool;
        double minWidth, maxWidth; // mm
        int lines;
    } cases[] = {
        {ToolText, 28, 36, 1},   // "12 Baker Street" in Arial 12 is 31.6 mm, without margins
        {ToolRichText, 30, 38, 2}, // with 1 mm margins
        {ToolCounter, 14, 18, 1},  // six digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        std::unique_ptr<TFigure> figure = Create(c.tool);
        // Every case must give a TRTFText, the counter included, or the loop stops here.
        auto* made = dynamic_cast<TRTFText*>(figure.get());
        ASSERT_TRUE(made);
        EXPECT_GT(made->Width(), c.minWidth);
        EXPECT_LT(made->Width(), c.maxWidth);
        const double margins = made->RandOben() + made->RandUnten();
        // Content height is 4.8 mm per line at 12 points, within 0.6 mm. Two lines give 9.6 mm, so
        // any height from 9.0 to 10.2 mm above the margins passes.
        EXPECT_NEAR(made->Height() - margins, c.lines * 4.8, 0.6);
        document.Design(0).AddFigure(std::move(figure));
        // Overflowed is only valid after rendering, so a render comes before each check.
        RenderDesignImage(document, 0, 300);
        EXPECT_FALSE(made->Overflowed());
        // Halving the width is too narrow for the content, and the next render must report the
        // overflow.
        made->SetWidth(made->Width() / 2);
        RenderDesignImage(document, 0, 300);
        EXPECT_TRUE(made->Overflowed());
    }
}
