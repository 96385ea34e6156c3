/*
 * Tests for the plain text figures TText, TRotateText, TFieldText and TCharSymbol cover record
 * round trips (including old-format records), label variables and design fields, drawing and hit
 * tests, text on a circle, and symbol contours. FakeDesign supplies the fields and variables that
 * the figures look up through SetDesign, or that they create while a record is read. ReadAsStored
 * reads through a copy of the class registry with every upgrade hook cleared, so that each plain
 * class comes back as itself rather than being replaced on loading. TextView renders into a 96 dpi
 * bitmap, where counting pixels of a given colour checks placement.
 */
#include "TestFigures.h"
#include "base/TQDRegIniFile.h"
#include "common/FigureRecord.h"
#include "common/TestSupport.h"
#include "figures/FigureDialogs.h"
#include "figures/TCharSymbol.h"
#include "figures/TFieldText.h"
#include "figures/TFigureStream.h"
#include "figures/TRectTracker.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "figures/TpvFigure.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "shapes/TTTFConverter.h"

#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>

namespace {

// A design with a field list and a table of label variables.
class FakeDesign : public RecordingDesign {
public:
    // One design field: a decimal id, a display name and a value.
    struct Field {
        QString id, name, value;
    };
    // Linear search by id. The outputs are written only on a match; on a miss they are left
    // untouched and false is returned.
    bool FindField(const QString& id, QString& name, QString& value) const override {
        for (const Field& f : fields)
            if (f.id == id) {
                name = f.name;
                value = f.value;
                return true;
            }
        return false;
    }
    // Returns the first field whose name matches exactly (case-sensitive), or an empty id when
    // none does.
    QString FieldIdByName(const QString& name) const override {
        for (const Field& f : fields)
            if (f.name == name) return f.id;
        return {};
    }
    // Ids count up from nextId, so the first field in a fresh design gets "100001", the same id
    // that a new TFieldText refers to. Names are not checked for duplicates.
    QString AddField(const QString& name, const QString& value) override {
        fields.push_back({QString::number(nextId++), name, value});
        return fields.back().id;
    }
    // Updates every field with the id; an unknown id changes nothing.
    void SetFieldValue(const QString& id, const QString& value) override {
        for (Field& f : fields)
            if (f.id == id) f.value = value;
    }
    QStringList FieldIds() const override {
        QStringList ids;
        for (const Field& f : fields)
            ids << f.id;
        return ids;
    }
    // Replaces each "{name}" case-insensitively, so "{LFDNR}" and "{lfdnr}" both become "7".
    // Placeholders without a variable stay as written.
    QString ExpandVariables(const QString& text) const override {
        QString out = text;
        for (const auto& [name, value] : variables)
            out.replace(u'{' + name + u'}', value, Qt::CaseInsensitive);
        return out;
    }
    // The pointer points into the fields vector, so a later AddField can invalidate it when
    // push_back reallocates.
    const Field* ByName(const QString& name) const {
        for (const Field& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }

    std::vector<Field> fields;
    std::map<QString, QString> variables{{QStringLiteral("lfdNr"), QStringLiteral("7")}};
    // Tests set nextId (for example to 500) to know the id of the next added field in advance.
    int nextId = 100001;
};

// A host whose ShowFieldNames answer the test switches through showNames.
class FieldNameHost : public TestHost {
public:
    bool ShowFieldNames() const override { return showNames; }
    bool showNames = false;
};

// A screen-like view at 96 dpi: 3.78 device units per millimetre at zoom 1.
struct TextView {
    TBmpScaleCanvas canvas{400, 400};
    FieldNameHost host;
    // The view is set up as a screen view at the given zoom, and the host is pointed at this
    // canvas so that figures with the host draw into it.
    explicit TextView(float zoom = 1) {
        canvas.Init(TScaler::InitScreen);
        canvas.SetZoom(zoom);
        host.view = &canvas;
    }
    // The alpha byte is masked off so that pixels compare against plain 0xRRGGBB values.
    QRgb Pixel(int x, int y) { return canvas.Bitmap().pixel(x, y) & 0xFFFFFF; }
    // Device pixels in the box whose colour is the given one.
    int Count(const TRect& r, QRgb color) {
        const QImage& image = canvas.Bitmap();
        int n = 0;
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == color;
        return n;
    }
    // Pixels that are neither white nor the silver frame.
    int Ink(const TRect& r) {
        const QImage& image = canvas.Bitmap();
        int n = 0;
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x) {
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                n += p != 0xFFFFFF && p != 0xC0C0C0;
            }
        return n;
    }
};

// The registry as it reads records, less the replacement of plain texts by rich ones on loading:
// these tests look at the plain classes' own records.
std::span<const FigureClassInfo> ClassesAsStored() {
    // Built once: the registry is copied and every upgrade hook is cleared, so the plain records
    // are never turned into rich ones.
    static const std::vector<FigureClassInfo> rows = [] {
        std::vector<FigureClassInfo> r(FigureClassTable().begin(), FigureClassTable().end());
        for (FigureClassInfo& row : r)
            row.upgrade = nullptr;
        return r;
    }();
    return rows;
}

// Expects exactly one record that fills all the bytes. The design may be null, and old selects the
// old record format.
std::unique_ptr<TFigure> ReadAsStored(const QByteArray& bytes, IFigureDesign* design = nullptr, bool old = false) {
    TFigureStream s(bytes, nullptr, ClassesAsStored());
    s.SetDesign(design);
    s.SetOldFormat(old);
    std::unique_ptr<TFigure> f;
    EXPECT_TRUE(s.ReadFigureRecord(f));
    EXPECT_TRUE(s.AtEnd());
    return f;
}

// Sets the geometry, then calls GeometryChanged once so that drawing and hit tests see the new
// box.
template <class T> std::unique_ptr<T> Make(TFigureHost* host, double cx, double cy, double w, double h) {
    auto f = std::make_unique<T>(host);
    f->SetCenterX(cx);
    f->SetCenterY(cy);
    f->SetWidth(w);
    f->SetHeight(h);
    f->GeometryChanged();
    return f;
}

// At 72 pixels per inch with Height = -points, Font().Size() reads back the point size (33 gives
// 33). Bold and italic are cleared because a new TText defaults to both.
TFont PinnedFont(const char* name, int points, QColor color) {
    TFont font;
    font.Name = QString::fromLatin1(name);
    font.PixelsPerInch = 72;
    font.Height = -points;
    font.Color = color;
    font.Bold = font.Italic = false;
    return font;
}

// ---------------------------------------------------------------------------------------------
// Records

TEST(PlainTextRecords, EveryClassRoundTripsByteForByteAndThroughItsLightClass) {
    TText text(nullptr);
    text.SetFont(PinnedFont("DejaVu Sans", 17, QColor(1, 2, 3)));
    text.SetFontStyle(TFigure::StyleUnderline | TFigure::StyleStrikeOut, 0);
    text.SetTextAlign(3, 2);
    text.SetText(QString::fromUtf8("Zeile 1\r\nZeile 2 äöü"));
    TRotateText circle(nullptr);
    circle.SetText(QStringLiteral("rund herum"));
    circle.SetCircleStyle(1);
    circle.SetLetterSpacing(1.7);
    TFieldText field(nullptr);
    field.SetFieldId(QStringLiteral("100004"));
    TCharSymbol symbol(nullptr);
    symbol.SetContours(TCharSymbol::CrossedSquare());
    symbol.SetFillColor(0x0000FF);

    // All four classes get the same 40 x 10 mm box at 30/20, turned 30 degrees, so every stored
    // field is non-default.
    for (TFigure* f : std::initializer_list<TFigure*>{&text, &circle, &field, &symbol}) {
        f->SetCenterX(30);
        f->SetCenterY(20);
        f->SetWidth(40);
        f->SetHeight(10);
        f->SetAngle(30);
        const QByteArray bytes = FigureRecord(*f);
        ASSERT_EQ(uint8_t(bytes[0]), f->ClassByte());
        std::unique_ptr<TFigure> back = ReadAsStored(bytes);
        ASSERT_TRUE(back);
        EXPECT_STREQ(back->ClassName(), f->ClassName());
        EXPECT_EQ(FigureRecord(*back), bytes) << f->ClassName();
        // Undo state and copies keep every field too.
        TQDUndoStream state;
        f->SaveState(state);
        // A fresh instance is created from the registry by class byte and fed the undo state; it
        // must write the same record as the original.
        std::unique_ptr<TFigure> restored = FindFigureClass(FigureClassTable(), f->ClassByte())->create(nullptr);
        restored->LoadState(state);
        EXPECT_EQ(FigureRecord(*restored), bytes) << f->ClassName();
        EXPECT_EQ(FigureRecord(*f->Clone()), bytes) << f->ClassName();

        // The thumbnail reader's light class reads exactly the record.
        TValueStream light(bytes + QByteArray(1, '\0'));
        TThumbnailRecordReader reader(light);
        EXPECT_TRUE(reader.ReadRecord()) << f->ClassName();
        EXPECT_FALSE(reader.Ended());
        EXPECT_FALSE(reader.ReadRecord());
        EXPECT_TRUE(light.AtEnd()) << f->ClassName();
    }
    auto* t = dynamic_cast<TText*>(ReadAsStored(FigureRecord(text)).get());
    ASSERT_TRUE(t);
}

TEST(PlainTextRecords, FieldsComeBackWithTheirValues) {
    TRotateText circle(nullptr);
    circle.SetFont(PinnedFont("Liberation Sans", 33, QColor(10, 20, 30)));
    circle.SetTextAlign(2, 0);
    circle.SetText(QStringLiteral("abc"));
    circle.SetCircleStyle(1);
    circle.SetLetterSpacing(2.5);
    // Every stored property must survive the round trip with its exact value, including the font
    // size 33 and the letter spacing 2.5.
    auto back = ReadAsStored(FigureRecord(circle));
    auto* c = dynamic_cast<TRotateText*>(back.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Font().Name, "Liberation Sans");
    EXPECT_EQ(c->Font().Size(), 33);
    EXPECT_EQ(c->Font().Color, QColor(10, 20, 30));
    EXPECT_EQ(c->HAlign(), 2);
    EXPECT_EQ(c->VAlign(), 0);
    EXPECT_EQ(c->Text(), "abc");
    EXPECT_EQ(c->CircleStyle(), 1);
    EXPECT_DOUBLE_EQ(c->LetterSpacing(), 2.5);
}

TEST(PlainTextRecords, ANewTextHasTheDocumentedDefaults) {
    TText text(nullptr);
    EXPECT_EQ(text.Font().Name, "Arial");
    EXPECT_EQ(text.Font().Size(), 12);
    EXPECT_TRUE(text.Font().Bold);
    EXPECT_TRUE(text.Font().Italic);
    EXPECT_EQ(text.HAlign(), 1);
    EXPECT_EQ(text.VAlign(), 1);
    TRotateText circle(nullptr);
    EXPECT_EQ(circle.CircleStyle(), 0);
    EXPECT_DOUBLE_EQ(circle.LetterSpacing(), 1.2);
    EXPECT_EQ(TFieldText(nullptr).FieldId(), "100001");
}

// Old files store Integers in 2 bytes, Strings with a 1-byte length and the text as a byte count
// and a zero-terminated stream.
QByteArray OldTextRecord(const QByteArray& textBytes, int32_t count) {
    TValueStream s;
    s.WriteBlockByte(TText::kClassByte);
    for (double v : {30.0, 20.0, 40.0, 10.0, 0.0, 0.0, 0.0})
        s.WriteDouble(v);
    QByteArray bytes = s.Data();
    auto oldInteger = [&](int16_t v) {
        bytes += '\x02';
        bytes += char(v & 0xFF);
        bytes += char((v >> 8) & 0xFF);
    };
    auto append = [&](const std::function<void(TValueStream&)>& write) {
        TValueStream part;
        write(part);
        bytes += part.Data();
    };
    append([](TValueStream& p) {
        p.WriteBoolean(false);
        p.WriteDouble(0.1);
    });
    oldInteger(0);
    append([](TValueStream& p) {
        p.WriteLongint(0xFF0000);
        p.WriteLongint(255); // the old rectangle layout: a fill colour ...
    });
    oldInteger(1); // ... and "no fill"
    bytes += Hex("06 05") + QByteArray("Arial");
    oldInteger(12);
    append([](TValueStream& p) {
        p.WriteLongint(0);
        for (bool b : {true, false, false, false})
            p.WriteBoolean(b);
    });
    oldInteger(0);
    oldInteger(0);
    append([&](TValueStream& p) { p.WriteLongint(count); });
    bytes += '\x08' + textBytes;
    return bytes;
}

TEST(PlainTextRecords, AnOldTextEndsAtItsFirstZeroByte) {
    // The count 6 covers all of "AB\0xyz", but the text stops at the zero byte, leaving "AB".
    const QByteArray bytes = OldTextRecord(QByteArray("AB\0xyz", 6), 6);
    auto back = ReadAsStored(bytes, nullptr, true);
    auto* text = dynamic_cast<TText*>(back.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "AB");
    EXPECT_EQ(text->Font().Name, "Arial");
    EXPECT_EQ(text->Font().Size(), 12);
    EXPECT_EQ(text->HAlign(), 0);
}

TEST(PlainTextRecords, AnOldTextLengthBeyondTheDataIsRefused) {
    // Each count is refused: 7 is one more than the 6 bytes present, -1 is negative, and
    // 0x7FFFFFFF is far beyond the data.
    for (int32_t count : {7, -1, 0x7FFFFFFF}) {
        TFigureStream s(OldTextRecord(QByteArray("AB\0xyz", 6), count));
        s.SetOldFormat(true);
        std::unique_ptr<TFigure> f;
        EXPECT_THROW(s.ReadFigureRecord(f), EStreamError) << count;
    }
}

// ---------------------------------------------------------------------------------------------
// Label variables and field texts

TEST(TextContent, LabelVariablesArePutInAndUnknownPlaceholdersStay) {
    // ShownText expands variables through the design, while Text keeps the raw string. {Gesamt}
    // has no variable, so it stays as written.
    FakeDesign design;
    TText text(nullptr);
    text.SetText(QStringLiteral("Nr. {LFDNR} von {Gesamt}"));
    EXPECT_EQ(text.ShownText(), "Nr. {LFDNR} von {Gesamt}"); // no design: as written
    text.SetDesign(&design);
    EXPECT_EQ(text.ShownText(), "Nr. 7 von {Gesamt}");
    EXPECT_EQ(text.Text(), "Nr. {LFDNR} von {Gesamt}");
}

// The default field id "100001" matches the first field FakeDesign adds, so the value "Folge
// {lfdnr}" is shown expanded as "Folge 7". An unknown id shows "<Nicht gefunden>".
TEST(TextContent, AFieldTextShowsItsFieldsValueOrNichtGefunden) {
    FakeDesign design;
    design.AddField(QStringLiteral("Titel"), QStringLiteral("Folge {lfdnr}"));
    TFieldText field(nullptr);
    field.SetDesign(&design);
    EXPECT_EQ(field.ShownText(), "Folge 7");
    field.SetFieldId(QStringLiteral("999"));
    EXPECT_EQ(field.ShownText(), "<Nicht gefunden>");
}

// The record carries the field's name and value along with its id. On reading, a missing field is
// created, an existing field is reused by name, and an existing non-empty value is kept.
TEST(TextContent, ReadingAFieldTextAddsAMissingFieldOrTakesTheExistingOne) {
    FakeDesign source;
    source.AddField(QStringLiteral("Titel"), QStringLiteral("x"));
    const QString kundeId = source.AddField(QStringLiteral("Kunde"), QStringLiteral("Meier"));
    TFieldText field(nullptr);
    field.SetDesign(&source);
    field.SetFieldId(kundeId);
    const QByteArray bytes = FigureRecord(field);

    FakeDesign without; // no "Kunde": the field is added with the stored value
    without.AddField(QStringLiteral("Titel"), QString());
    auto back = ReadAsStored(bytes, &without);
    auto* f = dynamic_cast<TFieldText*>(back.get());
    ASSERT_TRUE(f);
    ASSERT_TRUE(without.ByName(QStringLiteral("Kunde")));
    EXPECT_EQ(without.ByName(QStringLiteral("Kunde"))->value, "Meier");
    // The field text is rebound to whatever id the target design assigned to "Kunde", not the id
    // it was saved with.
    EXPECT_EQ(f->FieldId(), without.ByName(QStringLiteral("Kunde"))->id);
    EXPECT_EQ(without.fields.size(), 2u);

    FakeDesign empty; // "Kunde" exists without a value: it gets the stored one
    empty.nextId = 500;
    empty.AddField(QStringLiteral("Kunde"), QString());
    back = ReadAsStored(bytes, &empty);
    // nextId was set to 500 before "Kunde" was added, so "500" proves the existing field was taken
    // rather than a new one added.
    EXPECT_EQ(dynamic_cast<TFieldText&>(*back).FieldId(), "500");
    EXPECT_EQ(empty.fields.at(0).value, "Meier");

    FakeDesign filled; // an existing value wins
    filled.AddField(QStringLiteral("Kunde"), QStringLiteral("Schulze"));
    back = ReadAsStored(bytes, &filled);
    EXPECT_EQ(filled.fields.at(0).value, "Schulze");
    EXPECT_EQ(filled.fields.size(), 1u);
}

// After the field is deleted, the shown text falls back to the placeholder, but the record keeps
// the last name and value the figure saw.
TEST(TextContent, AFieldDeletedFromTheDesignIsSavedWithItsLastNameAndValue) {
    FakeDesign design;
    const QString id = design.AddField(QStringLiteral("Kunde"), QStringLiteral("Meier"));
    TFieldText field(nullptr);
    field.SetDesign(&design);
    field.SetFieldId(id);
    EXPECT_EQ(field.ShownText(), "Meier");
    design.fields.clear(); // the user deletes the field
    EXPECT_EQ(field.ShownText(), "<Nicht gefunden>");

    const QByteArray bytes = FigureRecord(field);
    EXPECT_FALSE(bytes.contains("<Nicht gefunden>"));
    FakeDesign reopened;
    auto back = ReadAsStored(bytes, &reopened);
    ASSERT_EQ(reopened.fields.size(), 1u);
    EXPECT_EQ(reopened.fields[0].name, "Kunde");
    EXPECT_EQ(reopened.fields[0].value, "Meier");
    EXPECT_EQ(dynamic_cast<TFieldText&>(*back).ShownText(), "Meier");

    // A field text that never saw its field writes no name and creates nothing.
    TFieldText stray(nullptr);
    stray.SetDesign(&design);
    stray.SetFieldId(QStringLiteral("123"));
    FakeDesign other;
    back = ReadAsStored(FigureRecord(stray), &other);
    EXPECT_TRUE(other.fields.empty());
    EXPECT_EQ(dynamic_cast<TFieldText&>(*back).FieldId(), "123");
}

TEST(TextContent, ApplyingAChosenFieldChangesItsValueOnlyWhenEdited) {
    FakeDesign design;
    design.AddField(QStringLiteral("A"), QStringLiteral("1"));
    const QString b = design.AddField(QStringLiteral("B"), QStringLiteral("2"));
    TFieldText field(nullptr);
    field.SetDesign(&design);
    // Applying the field's current value leaves the design alone; a different value is written
    // through to the field and shown.
    field.ApplyField(b, QStringLiteral("2"));
    EXPECT_EQ(field.FieldId(), b);
    EXPECT_EQ(design.fields[1].value, "2");
    field.ApplyField(b, QStringLiteral("neu"));
    EXPECT_EQ(design.fields[1].value, "neu");
    EXPECT_EQ(field.ShownText(), "neu");
}

// Colours are 0xBBGGRR here: 0x0000FF reads back as QColor(255, 0, 0). An all-ones colour is
// accepted but leaves the colour unchanged. Text figures refuse the pen setters; the symbol
// accepts a pen but refuses a font size.
TEST(TextContent, TextFiguresTakeFontSettersAndRefusePenSetters) {
    TText text(nullptr);
    EXPECT_FALSE(text.SetLineColor(0xFF));
    EXPECT_FALSE(text.SetLineWidth(1));
    EXPECT_FALSE(text.SetLineStyle(1));
    EXPECT_TRUE(text.SetFontName(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(text.SetFontSize(20));
    EXPECT_TRUE(text.SetFontStyle(TFigure::StyleBold | TFigure::StyleUnderline, 99));
    EXPECT_TRUE(text.SetFontColor(0x0000FF));
    EXPECT_TRUE(text.SetFontColor(uint32_t(-1))); // leaves the colour
    EXPECT_TRUE(text.SetTextAlign(2, 0));
    EXPECT_EQ(text.Font().Name, "DejaVu Sans");
    EXPECT_EQ(text.Font().Size(), 20);
    EXPECT_TRUE(text.Font().Bold);
    EXPECT_FALSE(text.Font().Italic);
    EXPECT_TRUE(text.Font().Underline);
    EXPECT_EQ(text.Font().Color, QColor(255, 0, 0));
    EXPECT_EQ(text.HAlign(), 2);
    EXPECT_EQ(text.VAlign(), 0);
    TCharSymbol symbol(nullptr);
    EXPECT_TRUE(symbol.SetLineColor(0xFF));
    EXPECT_FALSE(symbol.SetFontSize(20));
}

// ---------------------------------------------------------------------------------------------
// Drawing and hit tests

TEST(TextDrawing, TheViewDrawsTheShownTextAlignedInTheBox) {
    TextView v;
    FakeDesign design;
    auto text = Make<TText>(&v.host, 50, 50, 80, 60);
    text->SetDesign(&design);
    text->SetFont(PinnedFont("Liberation Sans", 14, Qt::red));
    text->SetTextAlign(0, 0);
    text->SetText(QStringLiteral("{lfdNr}"));
    text->Draw();
    const TRect box = v.canvas.RectToDev(10, 20, 90, 80);
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    // A short text at the top left: red there, nothing in the rest of the box.
    EXPECT_GT(v.Count({box.Left, box.Top, box.Left + w / 4, box.Top + h / 4}, 0xFF0000), 10);
    EXPECT_EQ(v.Ink({box.Left + w / 4, box.Top + h / 4, box.Right - 2, box.Bottom - 2}), 0);
    // The dotted silver frame.
    EXPECT_GT(v.Count({box.Left - 1, box.Top - 1, box.Right + 1, box.Top + 2}, 0xC0C0C0), w / 4);
    // The text bounds hold what was drawn, and only the text is hit.
    EXPECT_TRUE(text->AllFitted());
    const TRect tb = text->TextBounds();
    EXPECT_LT(tb.Right - tb.Left, w / 4);
    EXPECT_TRUE(text->HitTest(QPoint((tb.Left + tb.Right) / 2, (tb.Top + tb.Bottom) / 2)));
    EXPECT_FALSE(text->HitTest(QPoint(box.Left + w / 2, box.Top + h / 2)));
    // Empty text: the rectangle rule, the edge hits and the inside does not.
    text->SetText(QString());
    EXPECT_TRUE(text->HitTest(QPoint(box.Left, box.Top + h / 2)));
    EXPECT_FALSE(text->HitTest(QPoint(box.Left + w / 2, box.Top + h / 2)));
}

// l = 40 mm is half the 80 mm width. After a 90 degree turn the line runs from top to bottom
// through the centre, so with left alignment the blue appears between l and l / 2 above the
// centre. Nothing may appear below the centre or to its left.
TEST(TextDrawing, ExportDrawsTheTextAsWrittenAndTurnedWithTheFigure) {
    TextView v;
    auto text = Make<TText>(nullptr, 50, 50, 80, 20);
    text->SetFont(PinnedFont("DejaVu Sans", 20, Qt::blue));
    text->SetTextAlign(0, 1);
    text->SetText(QStringLiteral("WWW"));
    text->SetAngle(90);
    text->DrawToExport(v.canvas);
    // Turned a quarter clockwise, the start of the line is at the top of the figure's centre line.
    const QPoint c = v.canvas.PointToDev(50, 50);
    const int l = v.canvas.LenToDev(40);
    EXPECT_GT(v.Count({c.x() - 20, c.y() - l, c.x() + 20, c.y() - l / 2}, 0x0000FF), 20);
    EXPECT_EQ(v.Ink({c.x() - 20, c.y() + l / 2, c.x() + 20, c.y() + l}), 0);
    EXPECT_EQ(v.Ink({c.x() - l, c.y() - 20, c.x() - l / 2, c.y() + 20}), 0);
}

// The box is 80 x 40 mm at 50/50, i.e. 10..90 by 30..70 mm. With the value at the top left, the
// field name is drawn in light blue in the bottom-right quarter and never in the top-left quarter,
// and no red marks a value that fits.
TEST(TextDrawing, AFieldTextShowsItsNameInTheOppositeCornerAndFlagsOverflow) {
    TextView v;
    v.host.showNames = true;
    FakeDesign design;
    const QString id = design.AddField(QStringLiteral("Name"), QStringLiteral("Wert"));
    auto field = Make<TFieldText>(&v.host, 50, 50, 80, 40);
    field->SetDesign(&design);
    field->SetFieldId(id);
    field->SetFont(PinnedFont("Liberation Sans", 12, Qt::black));
    field->SetTextAlign(0, 0); // value top left: name bottom right
    field->Draw();
    const TRect box = v.canvas.RectToDev(10, 30, 90, 70);
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    auto lightBlue = [&](const TRect& r) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const QRgb p = v.Pixel(x, y);
                // Light blue means strongly blue, well above red, with red and green close to each
                // other.
                n += qBlue(p) > 200 && qBlue(p) - qRed(p) > 40 && std::abs(qRed(p) - qGreen(p)) < 12;
            }
        return n;
    };
    EXPECT_GT(lightBlue({box.Left + w / 2, box.Top + h / 2, box.Right, box.Bottom}), 5);
    EXPECT_EQ(lightBlue({box.Left, box.Top, box.Left + w / 2, box.Top + h / 2}), 0);
    EXPECT_TRUE(field->AllFitted());
    EXPECT_EQ(v.Count({box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1}, 0xFF0000), 0);

    // 400 W's cannot fit, so AllFitted turns false and the top edge of the box is marked in red.
    design.SetFieldValue(id, QString(400, u'W'));
    v.canvas.SetSize(400, 400);
    v.host.showNames = false;
    field->Draw();
    EXPECT_FALSE(field->AllFitted());
    EXPECT_GT(v.Count({box.Left - 1, box.Top - 1, box.Right + 1, box.Top + 1}, 0xFF0000), w / 4);
}

// The export draws the field's value, "WWW", in red inside the 80 x 40 mm box.
TEST(TextDrawing, AFieldTextExportsItsFieldsValue) {
    TextView v;
    FakeDesign design;
    const QString id = design.AddField(QStringLiteral("Name"), QStringLiteral("WWW"));
    auto field = Make<TFieldText>(nullptr, 50, 50, 80, 40);
    field->SetDesign(&design);
    field->SetFieldId(id);
    field->SetFont(PinnedFont("Liberation Sans", 14, Qt::red));
    field->DrawToExport(v.canvas);
    EXPECT_GT(v.Count(v.canvas.RectToDev(10, 30, 90, 70), 0xFF0000), 20);
}

// ---------------------------------------------------------------------------------------------
// Text on a circle

TEST(CircleText, TheCircleIsInscribedInTheSmallerSideAndANewBoxIsSquare) {
    // At zoom 2 the 40 x 60 mm box gives a circle square with 40 mm sides, the smaller side, and
    // an outer radius of half that.
    TextView v(2);
    auto circle = Make<TRotateText>(&v.host, 50, 50, 40, 60);
    const TRect square = circle->CircleSquare(v.canvas);
    EXPECT_EQ(square.Right - square.Left, v.canvas.LenToDev(40));
    EXPECT_EQ(square.Bottom - square.Top, v.canvas.LenToDev(40));
    circle->SetText(QStringLiteral("Kreis"));
    circle->Draw();
    EXPECT_EQ(circle->Arc().OuterRadius, v.canvas.LenToDev(40) / 2);

    TRotateText drawn(&v.host);
    // A new figure drawn from a 100 x 60 device rectangle becomes a square of the smaller side, 60
    // device units.
    drawn.SetFromDeviceRect(10, 10, 110, 70);
    EXPECT_NEAR(drawn.Width(), drawn.Height(), 1e-9);
    EXPECT_NEAR(drawn.Width(), v.canvas.DevToLen(60), 1e-4);
}

// The arc length must equal the last advance, W, unstretched plus every earlier advance times s.
// For s = 1 this is just the width of "ABCW". The view's canvas is given the circle's font so that
// TextWidth measures the same glyphs.
TEST(CircleText, SpacingStretchesEveryAdvanceButTheLast) {
    TextView v;
    auto circle = Make<TRotateText>(&v.host, 50, 50, 80, 80);
    circle->SetFont(PinnedFont("DejaVu Sans", 16, Qt::black));
    circle->SetText(QStringLiteral("ABCW"));
    for (double s : {1.0, 1.2, 2.0}) {
        circle->SetLetterSpacing(s);
        circle->Draw();
        v.canvas.SetFont(circle->Font());
        TCanvas& c = *v.canvas.Canvas();
        const double expected = c.TextWidth(QStringLiteral("W")) + c.TextWidth(QStringLiteral("ABCW")) * s -
                                c.TextWidth(QStringLiteral("W")) * s;
        const TCircleArc& arc = circle->Arc();
        EXPECT_NEAR(arc.Span * arc.OuterRadius, expected, 1e-6) << s;
        EXPECT_EQ(arc.OuterRadius, v.canvas.LenToDev(80) / 2);
    }
}

TEST(CircleText, StyleZeroRunsAlongTheTopAndStyleOneAlongTheBottom) {
    for (int style : {0, 1}) {
        TextView v;
        auto circle = Make<TRotateText>(&v.host, 50, 50, 80, 80);
        circle->SetFont(PinnedFont("Liberation Sans", 16, Qt::red));
        circle->SetText(QStringLiteral("MMMMM"));
        circle->SetCircleStyle(style);
        circle->Draw();
        const QPoint c = v.canvas.PointToDev(50, 50);
        // r is the 40 mm radius in device units; each band lies between r / 2 and r from the
        // centre, above it or below it.
        const int r = v.canvas.LenToDev(40);
        const TRect topBand{c.x() - r / 2, c.y() - r - 2, c.x() + r / 2, c.y() - r / 2};
        const TRect bottomBand{c.x() - r / 2, c.y() + r / 2, c.x() + r / 2, c.y() + r + 2};
        const int top = v.Count(topBand, 0xFF0000), bottom = v.Count(bottomBand, 0xFF0000);
        if (style == 0) {
            EXPECT_GT(top, 50);
            EXPECT_EQ(bottom, 0);
        } else {
            EXPECT_GT(bottom, 50);
            EXPECT_EQ(top, 0);
        }
        // Hits on the arc, not in the middle or on the far side.
        const TCircleArc& arc = circle->Arc();
        // A point midway between the inner and outer radius on the text's side is hit. The centre,
        // the opposite side and points beyond the outer radius are not.
        const int mid = (arc.InnerRadius + arc.OuterRadius) / 2;
        EXPECT_TRUE(circle->HitTest(QPoint(c.x(), style == 0 ? c.y() - mid : c.y() + mid))) << style;
        EXPECT_FALSE(circle->HitTest(c));
        EXPECT_FALSE(circle->HitTest(QPoint(c.x(), style == 0 ? c.y() + mid : c.y() - mid))) << style;
        EXPECT_FALSE(circle->HitTest(QPoint(c.x(), style == 0 ? c.y() - r - 10 : c.y() + r + 10))) << style;
    }
}

// The red pixels of a text on a circle printed on a 150 dpi printer.
QImage PrintCircleText(int noRotate) {
    ScopedSettingsFolder settings;
    Settings().WriteInteger(QStringLiteral("Drucker"), QStringLiteral("NoRotate"), noRotate);
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = 150;
    caps.Printer = true;
    caps.Size = image.size();
    TPainterCanvas target(&image, caps);
    TRegionScaleCanvas printer(&target);
    printer.Init(TScaler::InitPrinter);
    auto circle = Make<TRotateText>(nullptr, 40, 40, 70, 70);
    circle->SetFont(PinnedFont("DejaVu Sans", 20, Qt::red));
    circle->SetText(QStringLiteral("HEBEL"));
    circle->SetAngle(30);
    circle->Print(printer, nullptr);
    return image;
}

// The two prints must overlap in at least 60 percent of the smaller red count, so the outlines
// stand where the turned letters stand.
TEST(CircleText, APrinterThatCannotTurnFontsGetsTheSameLettersAsOutlines) {
    const QImage fonts = PrintCircleText(0), outlines = PrintCircleText(1);
    auto red = [](const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120;
    };
    int inFonts = 0, inOutlines = 0, both = 0;
    for (int y = 0; y < fonts.height(); ++y)
        for (int x = 0; x < fonts.width(); ++x) {
            const bool a = red(fonts, x, y), b = red(outlines, x, y);
            inFonts += a;
            inOutlines += b;
            both += a && b;
        }
    ASSERT_GT(inFonts, 200);
    ASSERT_GT(inOutlines, 200);
    // The outlines stand where the turned letters stand, turned the same way.
    EXPECT_GT(both, 0.6 * std::min(inFonts, inOutlines)) << inFonts << " " << inOutlines << " " << both;
}

TEST(CircleText, TheTrackerOffersCornerAndRotationHandlesOnly) {
    TestHost host;
    TRotateText circle(&host);
    auto tracker = circle.CreateTracker();
    auto* rect = dynamic_cast<TRectTracker*>(tracker.get());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->HandleFlags(), 5);
}

// ---------------------------------------------------------------------------------------------
// Symbols

TEST(Symbols, ARecordAlwaysEndsWithTheRawContourList) {
    TCharSymbol symbol(nullptr);
    QByteArray bytes = FigureRecord(symbol);
    EXPECT_EQ(bytes.right(4), Hex("00 00 00 00"));
    symbol.SetContours(TCharSymbol::CrossedSquare());
    bytes = FigureRecord(symbol);
    TValueStream raw;
    TCharSymbol::CrossedSquare().SaveToStream(raw);
    EXPECT_TRUE(bytes.endsWith(raw.Data()));
    // Three contours of 5, 2 and 2 strokes of 28 bytes.
    EXPECT_EQ(raw.Data().size(), 4 + 3 * 4 + 9 * 28);
    EXPECT_EQ(raw.Data().left(4), Hex("03 00 00 00"));
}

TEST(Symbols, DamagedContourCountsAreRefusedBeforeAllocating) {
    TCharSymbol symbol(nullptr);
    symbol.SetContours(TCharSymbol::CrossedSquare());
    const QByteArray good = FigureRecord(symbol);
    TValueStream raw;
    TCharSymbol::CrossedSquare().SaveToStream(raw);
    // at is where the raw contour list starts in the record. Offset 0 holds the contour count and
    // offset 4 the first contour's stroke count.
    const qsizetype at = good.size() - raw.Data().size();
    auto patched = [&](qsizetype offset, int32_t value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + at + offset);
        return bytes;
    };
    for (const QByteArray& bytes :
         {patched(0, 0x7FFFFFFF), patched(0, -1), patched(4, 0x10000000), patched(4, -5), good.left(good.size() - 3)}) {
        TFigureStream s(bytes);
        std::unique_ptr<TFigure> f;
        EXPECT_THROW(s.ReadFigureRecord(f), EStreamError);
    }
    // Values that are not numbers are read as 0.
    QByteArray nan = good;
    const float q = std::numeric_limits<float>::quiet_NaN();
    qToLittleEndian(q, nan.data() + at + 4 + 4 + 4);
    auto back = ReadAsStored(nan);
    EXPECT_EQ(dynamic_cast<TCharSymbol&>(*back).Contours().Items(0).Items(0).P1x, 0.0f);
}

TEST(Symbols, AGlyphBecomesContoursInTheUnitSquareAndSetsTheAspect) {
    TCharSymbol symbol(nullptr);
    symbol.SetWidth(30);
    symbol.SetHeight(30);
    // The glyph's contours are scaled into the unit square, so their bounds run from 0 to 1 on
    // both axes.
    ASSERT_TRUE(symbol.SetSymbol(QStringLiteral("DejaVu Sans"), U'l'));
    ASSERT_GT(symbol.Contours().Count(), 0);
    const QRectF b = symbol.Contours().Bounds();
    EXPECT_NEAR(b.left(), 0, 1e-6);
    EXPECT_NEAR(b.top(), 0, 1e-6);
    EXPECT_NEAR(b.right(), 1, 1e-6);
    EXPECT_NEAR(b.bottom(), 1, 1e-6);
    // "l" is narrow and tall: the height stays, the width shrinks to the glyph's aspect.
    TTTFConverter converter;
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.PixelsPerInch = 96;
    font.SetSize(288);
    converter.SetFont(font);
    TKonturList glyph;
    converter.ConvertChar(glyph, U'l');
    const QRectF g = glyph.Bounds();
    EXPECT_DOUBLE_EQ(symbol.Height(), 30);
    EXPECT_NEAR(symbol.Width(), 30 * g.width() / g.height(), 1e-9);

    // Once it has contours the box stays; a character without outline gives the crossed square.
    EXPECT_FALSE(symbol.SetSymbol(QStringLiteral("DejaVu Sans"), U' '));
    EXPECT_TRUE(symbol.Contours() == TCharSymbol::CrossedSquare());
    EXPECT_NEAR(symbol.Width(), 30 * g.width() / g.height(), 1e-9);
}

TEST(Symbols, CubicOutlinesAreStoredAsQuadraticCurvesThatFollowThem) {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(0, 0);
    k.CubicTo(0, 1, 1, 1, 1, 0);
    k.LineTo(0, 0);
    TCharSymbol::MakeQuadratic(list);
    const std::vector<TStroke>& s = list.Items(0).Strokes();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1].Kind, TStroke::Quad);
    EXPECT_EQ(s[2].Kind, TStroke::Quad);
    EXPECT_EQ(s[3].Kind, TStroke::Line);
    // The cubic's middle (0.5, 0.75) and end stay on the outline.
    EXPECT_FLOAT_EQ(s[1].P2x, 0.5f);
    EXPECT_FLOAT_EQ(s[1].P2y, 0.75f);
    EXPECT_FLOAT_EQ(s[2].P2x, 1.0f);
    EXPECT_FLOAT_EQ(s[2].P2y, 0.0f);
    // A quarter along, the quadratic lies within a hundredth of the cubic (0.15625, 0.5625).
    auto quad = [](QPointF p0, QPointF c, QPointF p1, double t) {
        return (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * c + t * t * p1;
    };
    // Halfway along the first quadratic corresponds to a quarter along the cubic.
    const QPointF q = quad({0, 0}, {s[1].P1x, s[1].P1y}, {0.5, 0.75}, 0.5);
    EXPECT_NEAR(q.x(), 0.15625, 0.01);
    EXPECT_NEAR(q.y(), 0.5625, 0.01);
}

TEST(Symbols, DrawsFilledAndStrokedAndIsHitAsAShape) {
    // At zoom 2 the 40 x 40 mm symbol is centred at 50/50 and q is 10 mm. A point q above the
    // centre lies between the diagonals, and (q, q + 3 pixels) lies within a few pixels of one of
    // them.
    TextView v(2);
    auto symbol = Make<TCharSymbol>(&v.host, 50, 50, 40, 40);
    symbol->SetContours(TCharSymbol::CrossedSquare());
    symbol->SetLineColor(0x0000FF); // red pen
    symbol->SetLineWidth(0.5f);
    symbol->Draw();
    const QPoint c = v.canvas.PointToDev(50, 50);
    const int q = v.canvas.LenToDev(10);
    EXPECT_EQ(v.Pixel(c.x(), c.y()), 0xFF0000u);     // the diagonals cross
    EXPECT_EQ(v.Pixel(c.x(), c.y() - q), 0xFFFFFFu); // no fill between them
    EXPECT_FALSE(symbol->HitTest(QPoint(c.x(), c.y() - q)));
    EXPECT_TRUE(symbol->HitTest(QPoint(c.x() + q, c.y() + q + 3)));

    // Once filled, the area between the diagonals is blue and counts as a hit. A point 3q = 30 mm
    // to the right is beyond the 20 mm half-width and is not hit.
    symbol->SetFillColor(0xFF0000); // blue fill
    v.canvas.SetSize(400, 400);
    symbol->Draw();
    EXPECT_EQ(v.Pixel(c.x(), c.y() - q), 0x0000FFu);
    EXPECT_TRUE(symbol->HitTest(QPoint(c.x(), c.y() - q)));
    EXPECT_FALSE(symbol->HitTest(QPoint(c.x() + 3 * q, c.y())));
}

TEST(Symbols, TheContentDialogsAreReachedThroughTheRegistry) {
    TCharSymbol symbol(nullptr);
    EXPECT_FALSE(symbol.ChooseSymbol()); // no dialog installed
    int calls = 0;
    // Dialogs are registered by class byte. The hook sets a glyph so that ChooseSymbol can report
    // success.
    SetFigureDialog(TCharSymbol::kClassByte, [&](TFigure& f) {
        ++calls;
        return dynamic_cast<TCharSymbol&>(f).SetSymbol(QStringLiteral("DejaVu Sans"), U'x');
    });
    EXPECT_TRUE(symbol.ChooseSymbol());
    // The hook is cleared again so that later tests find no dialog installed.
    SetFigureDialog(TCharSymbol::kClassByte, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(symbol.Contours().Count(), 0);
}

} // namespace
