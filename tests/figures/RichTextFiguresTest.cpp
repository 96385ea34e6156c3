/*
 * Tests the rich-text figures TRTFText, TRotateRTFText and TZaehlerfeld. It checks byte-exact
 * record round trips, tolerant reading of bad frame strings, counter formatting and advancing,
 * print-job counting, hit testing, drawing, whole-text font changes, data merge and INI export.
 * Tests that draw paint into a RichView canvas and then sample or count pixels in millimetre
 * coordinates. Helpers build RTF whose text is red, craft raw records around a chosen string, and
 * fake a design and a data record. The last test sets the ellipse drawer's method globally and
 * puts it back to Automatic at its end.
 */
#include "TestFigures.h"
#include "base/TMyMemIniFile.h"
#include "common/FigureRecord.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "figures/TDataRecordSource.h"
#include "figures/TFigureStream.h"
#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TZaehlerfeld.h"
#include "figures/TpvFigure.h"
#include "platform/Win1252.h"
#include "render/TBmpScaleCanvas.h"
#include "richtext/RTFDocument.h"
#include "richtext/TRTFEllipseDrawer.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// A 600 by 600 pixel view whose canvas the drawing tests paint into and then read back.
struct RichView : FigureView<TestHost> {
    RichView() : FigureView(600, 600) {}
    // Pixels of the colour inside the millimetre box.
    int Count(QRgb colour, double l, double t, double r, double b) {
        // The box is half-open: its left and top edges count, its right and bottom edges do not.
        // The edges are mapped with the canvas's own XToDev and YToDev so they round the same way
        // the drawing does.
        int n = 0;
        for (int y = canvas.YToDev(t); y < canvas.YToDev(b); ++y)
            for (int x = canvas.XToDev(l); x < canvas.XToDev(r); ++x)
                n += (canvas.Bitmap().pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }
};

// Builds a one-font RTF document whose colour table entry 1 is red, and selects it with \cf1 so
// every drawn glyph is red. \fs takes half-points, so the default 40 gives 20 point text. The body
// is read as Latin-1, so any other characters must already be RTF escapes.
QString Rtf(const char* body, int halfPoints = 40) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red255\\green0\\blue0;}"
                          "\\f0\\fs%1\\cf1 ")
               .arg(halfPoints) +
           QString::fromLatin1(body) + u'}';
}

// A rectangle record relabelled as a rich text, followed by the alignments and the given String.
QByteArray RichTextRecordWith(const QString& frameAndRtf) {
    // The rectangle supplies a 30 by 20 geometry part of the record that a TRTFText reader
    // accepts.
    TRechteck rect(nullptr);
    rect.SetWidth(30);
    rect.SetHeight(20);
    QByteArray bytes = FigureRecord(rect);
    // The first byte picks the class when the record is read, so the rest of the rectangle's bytes
    // are read as a TRTFText.
    bytes[0] = char(TRTFText::kClassByte);
    TValueStream tail;
    // These two integers read back as HAlign 0 and VAlign 2, which the malformed-string test
    // checks for every case.
    tail.WriteInteger(0);
    tail.WriteInteger(2);
    tail.WriteString(frameAndRtf);
    return bytes + tail.Data();
}

// Counts how often the figure marks the design as changed, and lets a test switch data-merge mode
// on and off between paints.
class CountingDesign : public RecordingDesign {
public:
    void MarkChanged() override { ++changed; }
    bool DataMergeMode() const override { return merging; }
    int changed = 0;
    bool merging = false;
};

// Text figures show a field's formatted value (here the long one), barcodes its plain text.
class MapRecord : public TDataRecordSource {
public:
    bool FieldValue(const QString& name, QString& value) const override {
        if (name != QLatin1String("NAME")) return false;
        value = QStringLiteral("W");
        return true;
    }
    // The formatted value is long enough to wrap onto several lines in the merge test's 56 mm box,
    // while the plain value is one letter. Only the NAME field is known; any other name returns
    // false and leaves the value untouched.
    bool FormattedFieldValue(const QString& name, QString& value) const override {
        if (name != QLatin1String("NAME")) return false;
        value = QStringLiteral("WWWW WWWW WWWW WWWW WWWW WWWW");
        return true;
    }
};

} // namespace

TEST(TRTFText, RecordsOfAllThreeClassesReadBackByteForByte) {
    TRTFText text(nullptr);
    text.SetCenterX(40);
    text.SetWidth(50);
    text.SetHeight(20);
    text.SetRTF(Rtf("Hello \\b World"));
    text.SetCornerStyle(TRTFText::CornerChamfered);
    text.SetCornerRadius(1.25f);
    text.SetTextAlign(3, 2);
    text.SetRandLinks(2.5);

    TRotateRTFText circle(nullptr);
    circle.SetRTF(Rtf("Rund"));
    circle.SetCircleStyle(TRotateRTFText::CircleBottom);
    circle.SetLetterSpacing(1.4);

    TZaehlerfeld counter(nullptr);
    counter.SetPrefix(QStringLiteral("Nr. "));
    counter.SetPostfix(QStringLiteral(" ä"));
    counter.SetIncrement(-3);
    counter.SetDigits(4);
    counter.SetUpdateAfterPrint(false);
    counter.SetValue(12);

    // Each figure must read back as the same class and write exactly the same bytes again, and so
    // must its clone and a copy rebuilt from its undo state. Comparing bytes covers every stored
    // field without naming them.
    for (const TFigure* f : std::initializer_list<const TFigure*>{&text, &circle, &counter}) {
        SCOPED_TRACE(f->ClassName());
        const QByteArray bytes = FigureRecord(*f);
        const auto back = ReadBack(bytes);
        ASSERT_TRUE(back);
        EXPECT_STREQ(back->ClassName(), f->ClassName());
        EXPECT_EQ(FigureRecord(*back), bytes);
        EXPECT_EQ(FigureRecord(*f->Clone()), bytes);
        // The undo snapshot restores the same figure into a fresh one.
        TQDUndoStream state;
        f->SaveState(state);
        // The class byte finds the table row whose factory makes an empty figure of the same class
        // for LoadState to fill.
        const FigureClassInfo* row = FindFigureClass(FigureClassTable(), f->ClassByte());
        ASSERT_TRUE(row);
        std::unique_ptr<TFigure> restored = row->create(nullptr);
        TQDUndoStream readState(state.Data());
        restored->LoadState(readState);
        EXPECT_EQ(FigureRecord(*restored), bytes);
    }
    // Byte equality alone would also pass if a field were never stored, so a few of the set values
    // are checked directly.
    const auto counterBack = ReadBack<TZaehlerfeld>(FigureRecord(counter));
    EXPECT_EQ(counterBack->Postfix(), QStringLiteral(" ä"));
    EXPECT_EQ(counterBack->Increment(), -3);
    EXPECT_FALSE(counterBack->UpdateAfterPrint());
    const auto circleBack = ReadBack<TRotateRTFText>(FigureRecord(circle));
    EXPECT_EQ(circleBack->CircleStyle(), TRotateRTFText::CircleBottom);
    EXPECT_DOUBLE_EQ(circleBack->LetterSpacing(), 1.4);
}

TEST(TRTFText, TheFrameBlockPrecedesTheRtf) {
    TRTFText text(nullptr);
    text.SetRTF(Rtf("A"));
    text.SetCornerStyle(TRTFText::CornerRounded);
    text.SetCornerRadius(3.5f);
    const QByteArray bytes = FigureRecord(text);
    const QByteArray rtf = ToWin1252(Rtf("A"));
    // The expected tail is the 7-byte tag RAHMEN1, then one corner-style byte (2 for rounded
    // here), a 4-byte little-endian float radius, and the RTF in Windows-1252.
    QByteArray expected("RAHMEN1\x02", 8);
    char radius[4];
    qToLittleEndian(3.5f, radius);
    expected.append(radius, 4);
    expected.append(rtf);
    ASSERT_TRUE(bytes.endsWith(expected));
    // The String's length counts block and RTF.
    const qsizetype at = bytes.size() - expected.size();
    EXPECT_EQ(bytes[at - 5], char(TValueStream::TagString));
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + at - 4), expected.size());

    const auto back = ReadBack<TRTFText>(bytes);
    EXPECT_EQ(back->CornerStyle(), TRTFText::CornerRounded);
    EXPECT_FLOAT_EQ(back->CornerRadius(), 3.5f);
    EXPECT_EQ(back->RTF(), Rtf("A"));
}

TEST(TRTFText, StringsWithoutAUsableFrameBlockReadSafely) {
    char nanRadius[4];
    qToLittleEndian(std::numeric_limits<float>::quiet_NaN(), nanRadius);
    struct Case {
        const char* name;
        QString stored;
        QString rtf;
        uint8_t corner;
        float radius;
    };
    // Each case lists the stored string, the RTF, corner style and radius expected after reading.
    // Square and 2.0 are the values kept when the block gives nothing usable. The cut-short block
    // has a tag and a corner byte but no radius, so the whole string is dropped and the RTF reads
    // empty. With a NaN radius the chamfered corner byte is still taken, but the radius stays 2.0.
    const Case cases[] = {
        {"RTF alone", Rtf("plain"), Rtf("plain"), TRTFText::CornerSquare, 2.0f},
        {"cut-short block", QStringLiteral("RAHMEN1\x02"), QString(), TRTFText::CornerSquare, 2.0f},
        {"NaN radius", FromWin1252(QByteArray("RAHMEN1\x01", 8) + QByteArray(nanRadius, 4)) + Rtf("x"), Rtf("x"),
         TRTFText::CornerChamfered, 2.0f},
        {"empty", QString(), QString(), TRTFText::CornerSquare, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = ReadBack<TRTFText>(RichTextRecordWith(c.stored));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->RTF(), c.rtf);
        EXPECT_EQ(text->CornerStyle(), c.corner);
        EXPECT_FLOAT_EQ(text->CornerRadius(), c.radius);
        EXPECT_EQ(text->HAlign(), 0);
        EXPECT_EQ(text->VAlign(), 2);
        // Drawing what was read is safe.
        RichView v;
        text->PaintClipped(v.canvas);
    }
}

TEST(TZaehlerfeld, CounterTexts) {
    struct Case {
        int32_t value, digits;
        const char* prefix;
        const char* expected;
    };
    const int32_t min = std::numeric_limits<int32_t>::min();
    // A positive digit count pads with zeros after the sign: -7 with 3 digits gives -007, and the
    // minimum int32 with 12 digits pads its 10 digits to 12. Zero means no padding. A longer
    // number is never cut, as 1234 with 2 digits shows. A width of 1000 comes out as 20
    // characters.
    for (Case c : {Case{7, 3, "Nr. ", "Nr. 007"},
                   {7, 0, "Nr. ", "Nr. 7"},
                   {1234, 2, "", "1234"},
                   {-7, 3, "", "-007"},
                   {min, 0, "", "-2147483648"},
                   {min, 12, "", "-002147483648"},
                   {5, 1000, "", "00000000000000000005"}}) {
        EXPECT_EQ(TZaehlerfeld::FormatCounter(QString::fromLatin1(c.prefix), c.value, c.digits, QString()),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.digits;
    }
    // A new counter's default RTF may hold the word either RTF-escaped or as a plain character, so
    // both forms are accepted.
    TZaehlerfeld counter(nullptr);
    EXPECT_TRUE(counter.RTF().contains(QLatin1String("Z\\'e4hlerfeld")) ||
                counter.RTF().contains(QStringLiteral("Zählerfeld")));
    counter.SetPrefix(QStringLiteral("Nr. "));
    counter.SetDigits(3);
    counter.SetValue(7);
    EXPECT_EQ(counter.CounterText(), QStringLiteral("Nr. 007"));
    EXPECT_TRUE(counter.RTF().contains(QLatin1String("Nr. 007")));
    // The setter clamps an oversized digit count to the record's maximum.
    counter.SetDigits(5000);
    EXPECT_EQ(counter.Digits(), TZaehlerfeldRecord::kMaxDigits);
}

TEST(TZaehlerfeld, AdvancingStopsAtTheEndsOfTheRange) {
    const int32_t max = std::numeric_limits<int32_t>::max(), min = std::numeric_limits<int32_t>::min();
    // Advance saturates instead of wrapping. max plus 1 stays max, max-1 plus max gives max, and
    // min minus 1 stays min.
    EXPECT_EQ(TZaehlerfeld::Advance(1, 1), 2);
    EXPECT_EQ(TZaehlerfeld::Advance(-1, -5), -6);
    EXPECT_EQ(TZaehlerfeld::Advance(max, 1), max);
    EXPECT_EQ(TZaehlerfeld::Advance(max - 1, max), max);
    EXPECT_EQ(TZaehlerfeld::Advance(min, -1), min);
}

TEST(TZaehlerfeld, PrintingKeepsTheNextNumberOnlyForARealJobThatAsksForIt) {
    struct Case {
        bool preview, update;
        int32_t value;
        int changed;
    };
    // Each case gives preview, update-after-print, the value expected after the job, and how many
    // change marks are expected. Ten labels from 1 end at 11, but that is kept, with one change
    // mark, only for a real job with updating on. In the other cases the value returns to 1 and
    // the design is not marked.
    for (Case c : {Case{false, true, 11, 1}, {true, true, 1, 0}, {false, false, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "preview " << c.preview << " update " << c.update);
        CountingDesign design;
        TZaehlerfeld counter(nullptr);
        counter.SetDesign(&design);
        counter.SetUpdateAfterPrint(c.update);
        counter.SetValue(1);
        counter.StartPrintJob(c.preview);
        for (int label = 0; label < 10; ++label) {
            counter.BeginLabel();
            // The counter advances once per label even in a preview. A fresh counter pads to two
            // digits, as the expected texts show, so the labels read 01 to 10.
            EXPECT_EQ(counter.CounterText(), QString::asprintf("%02d", label + 1));
            counter.EndLabel();
        }
        counter.EndPrintJob(c.preview);
        EXPECT_EQ(counter.Value(), c.value);
        EXPECT_EQ(counter.CounterText(), QString::asprintf("%02d", c.value));
        EXPECT_EQ(design.changed, c.changed);
    }
}

TEST(TRotateRTFText, ResizingKeepsASquare) {
    TRotateRTFText circle(nullptr);
    // Whatever width and height are asked for, the circle text keeps a square whose side is the
    // smaller of the two: 40 by 60 gives 40, and 70 by 30 gives 30.
    circle.SetGeometry({50, 50, 40, 60, 0});
    EXPECT_DOUBLE_EQ(circle.Width(), 40);
    EXPECT_DOUBLE_EQ(circle.Height(), 40);
    circle.SetGeometry({50, 50, 70, 30, 0});
    EXPECT_DOUBLE_EQ(circle.Width(), 30);
    EXPECT_DOUBLE_EQ(circle.Height(), 30);
}

TEST(TRTFText, HitsTheTextButNotTheEmptyPartOfAnUnframedBox) {
    RichView v;
    // The 40 mm box centred at (30,30) spans 10 to 50 mm both ways. Top-left aligned text leaves
    // (40,40) empty, and (49.8,40) lies 0.2 mm inside the right edge.
    auto text = MakeFigure<TRTFText>(&v.host, 30, 30, 40, 40);
    text->SetRTF(Rtf("Hi"));
    text->SetTextAlign(0, 0);
    text->PaintClipped(v.canvas);
    const QRectF bounds = text->TextBounds();
    // Painting first lays out the text, so TextBounds must hold a real area before its centre is
    // used as a probe.
    ASSERT_GT(bounds.width(), 1);
    const QPoint onText = v.canvas.PointToDev(bounds.center().x(), bounds.center().y());
    const QPoint empty = v.canvas.PointToDev(40, 40);
    const QPoint nearEdge = v.canvas.PointToDev(49.8, 40);
    EXPECT_TRUE(text->HitTest(onText));
    EXPECT_FALSE(text->HitTest(empty));
    EXPECT_TRUE(text->HitTest(nearEdge));

    // A filled box is hit anywhere inside; a framed one only on its frame and text.
    text->SetFillColor(0x00FFFF);
    EXPECT_TRUE(text->HitTest(empty));
    text->SetFillColor(1);
    text->SetLineColor(0);
    EXPECT_FALSE(text->HitTest(empty));
    EXPECT_TRUE(text->HitTest(onText));
    EXPECT_TRUE(text->HitTest(nearEdge));
}

// Both rich-text figures are picked by the edges of their box as turned, not as it stands unturned.
TEST(TRTFText, FrameEdgesAreHitWhereTheTurnedBoxLies) {
    RichView v;
    std::unique_ptr<TRTFText> figures[2];
    figures[0] = MakeFigure<TRTFText>(&v.host, 30, 30, 40, 40);
    figures[1] = MakeFigure<TRotateRTFText>(&v.host, 30, 30, 40, 40);
    for (std::unique_ptr<TRTFText>& figure : figures) {
        figure->SetRTF(Rtf("Hi"));
        figure->SetAngle(30);
        figure->PaintClipped(v.canvas);
        QPoint corners[5];
        TRect bounds;
        figure->GetCorners(v.canvas, corners, bounds);
        // The midpoint of two neighbouring corners lies on an edge of the turned box. The point
        // (50,10) is the unturned top-right corner, which a 30 degree turn moves away from.
        const QPoint onTurnedEdge = (corners[1] + corners[2]) / 2;
        const QPoint unturnedCorner = v.canvas.PointToDev(50, 10);
        EXPECT_TRUE(figure->HitTest(onTurnedEdge)) << figure->ClassName();
        EXPECT_FALSE(figure->HitTest(unturnedCorner)) << figure->ClassName();
    }
}

TEST(TRTFText, DrawsFrameCornersAndTextWithThePinnedFont) {
    RichView v;
    auto text = MakeFigure<TRTFText>(&v.host, 30, 30, 40, 30);
    text->SetRTF(Rtf("Hello"));
    text->SetLineColor(0); // black, solid
    text->SetLineWidth(0.5f);
    text->SetCornerRadius(6);
    // A 40 by 30 box centred at (30,30) has its left edge at 10 mm and its top edge at 15 mm, with
    // corners cut by a 6 mm radius.
    const double left = 10, top = 15;
    struct Case {
        uint8_t corner;
        bool cornerInked;
    };
    for (Case c :
         {Case{TRTFText::CornerSquare, true}, {TRTFText::CornerChamfered, false}, {TRTFText::CornerRounded, false}}) {
        SCOPED_TRACE(int(c.corner));
        // The canvas is cleared before each case so pixels from the previous corner style cannot
        // pass the checks.
        v.canvas.Canvas()->SetBrush(TBrush{});
        v.canvas.Canvas()->FillRect(TRect(0, 0, 600, 600));
        text->SetCornerStyle(c.corner);
        text->PaintClipped(v.canvas);
        // A square corner inks the pixel 0.1 mm inside the corner. Chamfered and rounded corners
        // cut it away, while the edge middles stay black in every style.
        EXPECT_EQ(v.Pixel(left + 0.1, top + 0.1) == 0, c.cornerInked);
        EXPECT_EQ(v.Pixel(30, top), 0u) << "the middle of the top edge";
        EXPECT_EQ(v.Pixel(left, 30), 0u) << "the middle of the left edge";
        // Red text in the middle of the box, nothing red outside it.
        EXPECT_GT(v.Count(0xFF0000, left, top, 50, 45), 50);
        EXPECT_EQ(v.Count(0xFF0000, 0, 0, 60, top - 1), 0);
    }
    // The rounded corner passes through the arc's middle.
    const double inset = 6 * (1 - std::sqrt(0.5));
    EXPECT_EQ(v.Pixel(left + inset, top + inset), 0u);
}

TEST(TRTFText, AnInvisibleFrameShowsDottedGreyInTheEditorOnly) {
    RichView v;
    auto text = MakeFigure<TRTFText>(&v.host, 30, 30, 40, 30);
    text->SetRTF(Rtf("Hello"));
    text->PaintClipped(v.canvas);
    // Printing-style painting draws no frame for an invisible line, so no grey appears anywhere.
    EXPECT_EQ(v.Count(0xD0D0D0, 0, 0, 60, 60), 0);
    text->Draw();
    // The editor's Draw shows the hidden frame in grey. The strip samples the top edge, and the
    // upper limit tells a dotted line from a solid one.
    const int grey = v.Count(0xD0D0D0, 9, 14, 51, 16);
    EXPECT_GT(grey, 30);
    EXPECT_LT(grey, 400) << "dotted, not solid";
    EXPECT_EQ(text->PenStyle(), TLinePen::StyleNone) << "the figure's own pen is back";
}

TEST(TRTFText, WholeTextChangesReadTheFirstCharacterBack) {
    TRTFText text(nullptr);
    text.SetRTF(Rtf("Hello"));
    text.SetFontStyle(TFigure::StyleBold, 0);
    // The property is read back from the first character of the RTF, and FirstCharProperty on the
    // raw RTF must agree.
    EXPECT_EQ(text.CharProperty().Style, TRTFProperty::Bold);
    EXPECT_EQ(FirstCharProperty(text.RTF()).Style, TRTFProperty::Bold);
    text.SetFontStyle(TFigure::StyleItalic | TFigure::StyleUnderline, 0);
    EXPECT_EQ(text.CharProperty().Style, TRTFProperty::Italic | TRTFProperty::Underline);
    text.SetFontName(QStringLiteral("DejaVu Sans"));
    text.SetFontSize(31);
    text.SetFontColor(0x00FF0000); // blue as a colour reference
    const TRTFProperty p = text.CharProperty();
    EXPECT_EQ(p.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(p.Size, 31);
    EXPECT_EQ(p.Color, QColor(0, 0, 255));
    EXPECT_EQ(p.Style, TRTFProperty::Italic | TRTFProperty::Underline);
    const QString before = text.RTF();
    // An all-ones colour value leaves the RTF exactly as it was.
    text.SetFontColor(uint32_t(-1));
    EXPECT_EQ(text.RTF(), before);
    // The text itself survives.
    EXPECT_TRUE(text.RTF().contains(QLatin1String("Hello")));

    // Plain text takes the character properties.
    text.SetPlainText(QStringLiteral("Neu"));
    // SetPlainText replaces the text but keeps the whole set of properties gathered in p.
    EXPECT_EQ(text.CharProperty(), p);
    EXPECT_EQ(FirstCharProperty(text.RTF()), p);
}

TEST(TRTFText, DataMergeDrawsTheValuesOfTheRecord) {
    RichView v;
    CountingDesign design;
    auto text = MakeFigure<TRTFText>(&v.host, 30, 30, 56, 20);
    text->SetDesign(&design);
    // At 20 half-points the field's name fits on one line of the 56 mm box.
    text->SetRTF(Rtf("{\\field{\\*\\fldinst NAME}{\\fldrslt <NAME>}}", 20));
    // The field's name fits on one line, its value takes several.
    text->PaintClipped(v.canvas);
    const double shown = text->TextBounds().height();
    // The record's values are drawn only while the design reports merge mode. With merge mode off,
    // the field's name shows again at exactly the first height.
    design.merging = true;
    text->ApplyDataRecord(MapRecord());
    text->PaintClipped(v.canvas);
    // The 29-character formatted value wraps onto several lines, so the text grows past one and a
    // half times its first height.
    EXPECT_GT(text->TextBounds().height(), shown * 1.5);
    design.merging = false;
    text->PaintClipped(v.canvas);
    EXPECT_DOUBLE_EQ(text->TextBounds().height(), shown);
}

TEST(TRTFText, ExportsItsTextAndFont) {
    TRotateRTFText circle(nullptr);
    circle.SetRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\r\n\\f0\\fs24\\i Rund}"));
    circle.SetLetterSpacing(1.235);
    circle.SetCircleStyle(1);
    // Reading takes the character properties from the text.
    TMyMemIniFile ini;
    ReadBack(FigureRecord(circle))->ExportGeometry(ini, QStringLiteral("Fig0"));
    const QString s = QStringLiteral("Fig0");
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("ClassName"), {}), QStringLiteral("TRotateRTFText"));
    // The RTF is exported as two text entries split at its CRLF; Text1 is the part after the
    // break.
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("TextCount"), 0), 2);
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Text1"), {}), QStringLiteral("\\f0\\fs24\\i Rund}"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Fontname"), {}), QStringLiteral("Liberation Serif"));
    // \fs24 is 24 half-points, so the font size exported is 12.
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Fontsize"), 0), 12);
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("FontItalic"), false));
    // Only a style that is set is written; without \b no FontBold key appears at all.
    EXPECT_FALSE(ini.ReadSection(s).contains(QStringLiteral("FontBold")));
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("IsRTF"), false));
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("HAlign"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("RotTextStyle"), -1), 1);
    // The letter spacing 1.235 is exported as Kerning rounded to two decimals, giving 1.24.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("Kerning"), 0), 1.24);
}

TEST(TRotateRTFText, HitsAlongTheDrawnArcOnly) {
    // The font-based drawer is forced so the arc comes from one known method. It is put back to
    // Automatic after the loop.
    TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Font);
    // Along the top reading clockwise, and along the bottom on the inside reading the other way.
    for (const int style : {int(TRotateRTFText::CircleTop), int(TRotateRTFText::CircleBottom)}) {
        SCOPED_TRACE(style);
        RichView v;
        auto circle = MakeFigure<TRotateRTFText>(&v.host, 30, 30, 40, 40);
        circle->SetRTF(Rtf("ABCDEFGH", 24));
        circle->SetCircleStyle(style);
        circle->PaintClipped(v.canvas);
        const TRTFArc arc = circle->Arc();
        ASSERT_GT(arc.InnerRadius, 0);
        ASSERT_LT(arc.InnerRadius, arc.OuterRadius) << "the characters' height";
        // Angles are in radians on a canvas whose y grows downward. Text along the top runs from a
        // smaller to a larger angle, and text along the bottom runs the other way.
        ASSERT_EQ(arc.StartAngle < arc.EndAngle, style == TRotateRTFText::CircleTop);
        const QPoint centre = v.canvas.PointToDev(30, 30);
        // The ring lies halfway between the characters' inner and outer radius, on the glyphs'
        // middle line.
        const double ring = (arc.InnerRadius + arc.OuterRadius) / 2.0;
        // Turns an angle and a radius in device pixels around the centre into the nearest pixel. A
        // positive sine moves the point down the screen.
        auto at = [&](double angle, double radius) {
            return QPoint(int(std::lrint(centre.x() + radius * std::cos(angle))),
                          int(std::lrint(centre.y() + radius * std::sin(angle))));
        };
        const double middle = (arc.StartAngle + arc.EndAngle) / 2;
        EXPECT_EQ(at(middle, ring).y() < centre.y(), style == TRotateRTFText::CircleTop);
        EXPECT_TRUE(circle->HitTest(at(middle, ring)));
        EXPECT_TRUE(circle->HitTest(at(middle, arc.InnerRadius + 1))) << "the characters' inner edge";
        // The probes miss at a third of the ring radius, half a radian past the later end angle,
        // and half a turn round on the opposite side. Hits come only from the band the characters
        // occupy.
        EXPECT_FALSE(circle->HitTest(at(middle, ring / 3))) << "the middle of the circle";
        EXPECT_FALSE(circle->HitTest(at(std::max(arc.StartAngle, arc.EndAngle) + 0.5, ring))) << "beyond the text";
        EXPECT_FALSE(circle->HitTest(at(middle + std::numbers::pi, ring))) << "the other side";
    }
    TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Automatic);
}
