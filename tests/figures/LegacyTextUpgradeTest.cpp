/*
 * Writes old plain and circle text figures and reads them back as their rich-text classes,
 * checking that geometry, alignment, font and text survive. Load round-trips a figure through
 * TFigureStream, and PlainOf turns the resulting RTF into plain text through a QTextDocument for
 * comparison.
 */
#include "common/TestSupport.h"
#include "figures/TFigureStream.h"
#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "richtext/RTFDocument.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TFigure> Load(const TFigure& written) {
    TFigureStream out;
    written.WriteRecord(out);
    TFigureStream in(out.Data());
    std::unique_ptr<TFigure> read;
    // A failed read is reported by the expectation, and the test then goes on with whatever read
    // holds.
    EXPECT_TRUE(in.ReadFigureRecord(read));
    return read;
}

QString PlainOf(const QString& rtf) {
    QTextDocument document;
    ReadRTFInto(rtf, document);
    return document.toPlainText();
}

} // namespace

TEST(LegacyTextUpgrade, APlainTextLoadsAsARichTextWithItsBoxFontAndNoMargins) {
    TText text(nullptr);
    text.SetCenterX(30);
    text.SetCenterY(20);
    text.SetWidth(50);
    text.SetHeight(12);
    text.SetAngle(30);
    TFont font;
    font.Name = "Times New Roman";
    font.PixelsPerInch = 72;
    font.SetSize(14);
    font.Bold = true;
    font.Italic = false;
    font.Color = QColor(200, 0, 0);
    text.SetFont(font);
    text.SetTextAlign(2, 0);
    // The "\r\n" line break comes back as "\n" in the plain text.
    text.SetText("Zeile 1\r\nZeile 2");

    std::unique_ptr<TFigure> read = Load(text);
    auto* rich = dynamic_cast<TRTFText*>(read.get());
    ASSERT_NE(rich, nullptr);
    EXPECT_STREQ(rich->ClassName(), "TRTFText");
    EXPECT_EQ(rich->CenterX(), 30);
    EXPECT_EQ(rich->CenterY(), 20);
    EXPECT_EQ(rich->Width(), 50);
    EXPECT_EQ(rich->Height(), 12);
    EXPECT_EQ(rich->Angle(), 30);
    EXPECT_EQ(rich->HAlign(), 2);
    EXPECT_EQ(rich->VAlign(), 0);
    // The plain text had no margins, so all four read as 0.
    for (double margin : {rich->RandLinks(), rich->RandOben(), rich->RandRechts(), rich->RandUnten()})
        EXPECT_EQ(margin, 0);
    EXPECT_EQ(rich->CharProperty().Name, "Times New Roman");
    EXPECT_EQ(rich->CharProperty().Size, 14);
    // Bold without italic maps to the Bold style alone.
    EXPECT_EQ(rich->CharProperty().Style, TRTFProperty::Bold);
    EXPECT_EQ(rich->CharProperty().Color, QColor(200, 0, 0));
    EXPECT_EQ(PlainOf(rich->RTF()), "Zeile 1\nZeile 2");
}

TEST(LegacyTextUpgrade, ACircleTextLoadsAsARichCircleTextOnTheSameCircle) {
    TRotateText circle(nullptr);
    circle.SetCenterX(60);
    circle.SetCenterY(60);
    circle.SetWidth(40);
    circle.SetHeight(60);
    circle.SetAngle(90);
    circle.SetCircleStyle(1);
    circle.SetLetterSpacing(1.5);
    circle.SetText("Rundherum");

    std::unique_ptr<TFigure> read = Load(circle);
    auto* rich = dynamic_cast<TRotateRTFText*>(read.get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->Width(), 40);
    // The 40 x 60 box reads back as 40 x 40, with the height taken from the width.
    EXPECT_EQ(rich->Height(), 40);
    EXPECT_EQ(rich->Angle(), 90);
    EXPECT_EQ(rich->CircleStyle(), 1);
    EXPECT_DOUBLE_EQ(rich->LetterSpacing(), 1.3);
    EXPECT_EQ(PlainOf(rich->RTF()), "Rundherum");
}
