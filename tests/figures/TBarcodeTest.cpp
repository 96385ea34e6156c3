/*
 * Tests the barcode figure: its class-table entry, the current and older record layouts, cloning
 * and undo snapshots, its JSON description, bounds that follow the engine's symbol, printing in
 * data-merge mode and applying a confirmed edit. Ean13 builds the common fixture. BarcodeView
 * gives a 1200 by 600 bitmap view whose rows can be counted for dark pixels. MergeDesign and
 * Record1 supply the merge mode and a single field value.
 */
#include "figures/TBarcode.h"
#include "TestFigures.h"
#include "barcode/TQDBarcode.h"
#include "common/FigureRecord.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "figures/FigureClasses.h"
#include "figures/FigureDialogs.h"
#include "figures/TDataRecordSource.h"
#include "figures/TFigureStream.h"
#include "figures/TpvBarcode.h"
#include "render/TBmpScaleCanvas.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct BarcodeView : FigureView<TestHost> {
    BarcodeView() : FigureView(1200, 600) {}
    // Counts the pixels in row y whose grey level is below 128, so 0 means the row is blank.
    int Dark(int y) {
        int n = 0;
        for (int x = 0; x < canvas.Bitmap().width(); ++x)
            n += qGray(canvas.Bitmap().pixel(x, y)) < 128;
        return n;
    }
};

// Builds a type 1 barcode at (50, 30), 40 by 25, with a twelve-digit text, add-on "12" and field
// name "EAN", turned 15 degrees. GeometryChanged is called last, after every setting.
std::unique_ptr<TBarcode> Ean13(TFigureHost* host) {
    auto b = MakeFigure<TBarcode>(host, 50, 30, 40, 25);
    b->Engine().SetBarcodeType(1);
    b->Engine().SetText(QStringLiteral("400638133393"));
    b->Engine().SetAddOn(QStringLiteral("12"));
    b->Engine().SetFieldName(QStringLiteral("EAN"));
    b->SetAngle(15);
    b->GeometryChanged();
    return b;
}

// A design in data-merge mode.
class MergeDesign : public RecordingDesign {
public:
    // Tests switch merge off to see how the figure prints its own text.
    bool DataMergeMode() const override { return merge; }
    bool merge = true;
};

class Record1 : public TDataRecordSource {
public:
    // Answers only the field "EAN" and returns false for any other name, so a figure bound to
    // another field finds no value.
    bool FieldValue(const QString& name, QString& value) const override {
        if (name != u"EAN") return false;
        value = ean;
        return true;
    }
    QString ean;
};

// The light class made by the entry must be a TpvBarcode, and the only ability listed is the
// properties dialog.
TEST(TBarcode, IsRegisteredWithItsLightClassAndAPropertiesDialog) {
    const FigureClassInfo* info = FindFigureClass(FigureClassTable(), TBarcode::kClassByte);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->className, "TBarcode");
    EXPECT_EQ(info->kind, TFigure::KindBarcode);
    EXPECT_EQ(info->abilities, unsigned(AbilityProperties));
    EXPECT_NE(dynamic_cast<TpvBarcode*>(info->createLight().get()), nullptr);
}

TEST(TBarcode, RecordsReadBackInTheCurrentLayout) {
    auto b = Ean13(nullptr);
    b->Engine().SetAECOC(true);
    b->Engine().SetShowText(false);
    const QByteArray bytes = FigureRecord(*b);
    // After the rectangle: Integer -1, Integer 1, the text.
    EXPECT_GT(bytes.indexOf(QByteArray::fromHex("02ffffffff0201000000")), 0);
    // Reading the bytes back and recording again must give the same bytes, so writing and reading
    // are exact inverses for every setting.
    auto back = ReadBack(bytes);
    auto& barcode = dynamic_cast<TBarcode&>(*back);
    EXPECT_EQ(barcode.Engine().BarcodeType(), 1);
    EXPECT_EQ(barcode.Engine().Text(), "400638133393");
    EXPECT_EQ(barcode.Engine().AddOn(), "12");
    EXPECT_TRUE(barcode.Engine().AECOC());
    EXPECT_FALSE(barcode.Engine().ShowText());
    EXPECT_EQ(barcode.Engine().FieldName(), "EAN");
    EXPECT_EQ(FigureRecord(barcode).toHex(), bytes.toHex());
}

// The older layout starts with the type and ends after ShowText. The record is given AECOC and a
// field name beforehand, and the read must reset both rather than keep stale values. AtEnd proves
// nothing past ShowText was read.
TEST(TBarcodeRecord, OlderRecordsStartWithTheTypeAndEndAfterShowText) {
    TValueStream old;
    old.WriteInteger(10);
    old.WriteString(QStringLiteral("03600029145"));
    old.WriteString(QString());
    old.WriteBoolean(false);
    old.WriteBoolean(true);
    TValueStream in(old.Data());
    TBarcodeRecord r;
    r.AECOC = true;
    r.FieldName = QStringLiteral("x");
    r.Read(in);
    EXPECT_TRUE(r.OldLayout);
    EXPECT_EQ(r.BarcodeType, 10);
    EXPECT_EQ(r.Text, "03600029145");
    EXPECT_FALSE(r.CalcCheckDigit);
    EXPECT_TRUE(r.ShowText);
    EXPECT_FALSE(r.AECOC);
    EXPECT_TRUE(r.FieldName.isEmpty());
    EXPECT_TRUE(in.AtEnd());

    // A cut record fails the read instead of reading beyond it.
    TValueStream cut(old.Data().left(old.Data().size() - 3));
    EXPECT_THROW(r.Read(cut), EStreamError);
}

// A type value the engine may not know must still survive a record round trip unchanged.
TEST(TBarcode, UnknownTypesKeepTheirByte) {
    auto b = MakeFigure<TBarcode>(nullptr, 10, 10, 20, 10);
    b->Engine().SetBarcodeType(0x8C);
    b->Engine().SetText(QStringLiteral("1"));
    auto back = ReadBack(FigureRecord(*b));
    EXPECT_EQ(dynamic_cast<TBarcode&>(*back).Engine().BarcodeType(), 0x8C);
}

// The clone must record the same bytes as the original. The undo snapshot must undo changes to the
// type, text, add-on, check digit, field name and width.
TEST(TBarcode, CloneAndUndoSnapshotCarryEverySetting) {
    auto b = Ean13(nullptr);
    const QByteArray bytes = FigureRecord(*b);
    EXPECT_EQ(FigureRecord(*b->Clone()).toHex(), bytes.toHex());

    TQDUndoStream state;
    b->SaveState(state);
    b->Engine().SetBarcodeType(6);
    b->Engine().SetText(QStringLiteral("CODE39"));
    b->Engine().SetAddOn(QString());
    b->Engine().SetCalcCheckDigit(false);
    b->Engine().SetFieldName(QString());
    b->SetWidth(5);
    // Rewind is needed so LoadState reads the snapshot from its start.
    state.Rewind();
    b->LoadState(state);
    EXPECT_EQ(FigureRecord(*b).toHex(), bytes.toHex());
    EXPECT_TRUE(b->Engine().IsValid());
}

// CalcCheckDigit and ShowText read true because Ean13 leaves both at their defaults.
TEST(TBarcode, DescribesItsSettings) {
    const QJsonObject o = Ean13(nullptr)->Describe();
    EXPECT_EQ(o["class"].toString(), "TBarcode");
    EXPECT_EQ(o["BarcodeType"].toInt(), 1);
    EXPECT_EQ(o["Text"].toString(), "400638133393");
    EXPECT_EQ(o["AddOn"].toString(), "12");
    EXPECT_TRUE(o["CalcCheckDigit"].toBool());
    EXPECT_TRUE(o["ShowText"].toBool());
    EXPECT_FALSE(o["AECOC"].toBool());
    EXPECT_EQ(o["FieldName"].toString(), "EAN");
}

// The box is only 10 by 10, but the bounds must cover the whole symbol, which is turned upright at
// 90 degrees.
TEST(TBarcode, TheEngineFollowsTheBoxAndTheBoundsHoldTheSymbol) {
    BarcodeView v;
    auto b = MakeFigure<TBarcode>(&v.host, 50, 30, 10, 10);
    b->Engine().SetBarcodeType(1);
    b->Engine().SetText(QStringLiteral("400638133393"));
    b->SetAngle(90);
    const TRect bounds = b->GetBoundsOn(v.canvas);
    EXPECT_FLOAT_EQ(b->Engine().CenterX, 50);
    EXPECT_FLOAT_EQ(b->Engine().Angle(), 90);
    // The symbol (at least 95 + 20 modules of 0.296 mm, turned upright) is far taller than the box.
    EXPECT_GT(bounds.Height(), 300);
    // Hits: inside the box, and on the symbol beyond it; not beside it.
    EXPECT_TRUE(b->HitTest(v.canvas.PointToDev(50, 30)));
    // The point (50, 44) is 14 mm above the centre, past the box's edge at 35 mm, so it can only
    // hit through the symbol. The point 30 mm to the right lies beside the upright symbol and must
    // miss.
    EXPECT_TRUE(b->HitTest(v.canvas.PointToDev(50, 30 + 14)));
    EXPECT_FALSE(b->HitTest(v.canvas.PointToDev(50 + 30, 30)));
}

// Prints the figure onto a fresh printer canvas of 10 units per millimetre; the dark pixels of the
// row through y = 30 mm.
int PrintedRow(TBarcode& b, IFigureDesign& design) {
    BarcodeView v;
    // The printer canvas paints into the view's canvas, so its dark pixels show up in v's bitmap,
    // which Dark reads.
    TRegionScaleCanvas printer(v.canvas.Canvas());
    printer.Init(TScaler::InitCalculation);
    printer.SetZoom(10);
    b.Print(printer, &design);
    return v.Dark(printer.YToDev(30));
}

// After a valid record value, the printed row has more than 100 dark pixels and the engine's own
// text "12" is back after printing. A value with a wrong check digit prints nothing and raises
// InvalidMergeCount to 1. With merge off, the invalid own text draws the placeholder, and a new
// print job zeroes the count.
TEST(TBarcode, PrintingWithDataDrawsTheRecordsValueOrNothing) {
    MergeDesign design;
    auto b = Ean13(nullptr);
    b->SetAngle(0);
    b->Engine().SetAddOn(QString());
    b->Engine().SetText(QStringLiteral("12"));
    Record1 record;
    b->StartPrintJob(false);

    record.ean = QStringLiteral("400638133393");
    b->ApplyDataRecord(record);
    EXPECT_EQ(b->MergeValue(), record.ean);
    EXPECT_GT(PrintedRow(*b, design), 100);
    EXPECT_EQ(b->Engine().Text(), "12"); // the figure's own text is back

    record.ean = QStringLiteral("4006381333930"); // wrong check digit
    b->ApplyDataRecord(record);
    EXPECT_EQ(PrintedRow(*b, design), 0); // not even the placeholder
    EXPECT_EQ(b->InvalidMergeCount(), 1);

    // Without data the figure's own (invalid) text draws the placeholder.
    design.merge = false;
    EXPECT_GT(PrintedRow(*b, design), 0);
    b->StartPrintJob(false);
    EXPECT_EQ(b->InvalidMergeCount(), 0);
}

// The first apply sets the value "1". After rebinding to a field the record lacks, the merge value
// must be cleared, not kept.
TEST(TBarcode, AFieldTheRecordLacksLeavesNoValue) {
    auto b = Ean13(nullptr);
    Record1 record;
    record.ean = QStringLiteral("1");
    b->ApplyDataRecord(record);
    b->Engine().SetFieldName(QStringLiteral("Other"));
    b->ApplyDataRecord(record);
    EXPECT_TRUE(b->MergeValue().isEmpty());
}

// ApplyEdit copies the type, text and ShowText and sizes the box to the symbol. The test expects
// Width to be close to (symbol device width + 1) / 10, within 0.11. The host must also see an
// invalidation.
TEST(TBarcode, AConfirmedEditTakesTheSettingsAndTheSymbolsSize) {
    BarcodeView v;
    auto b = MakeFigure<TBarcode>(&v.host, 50, 30, 10, 10);
    TQDBarcode edited;
    edited.SetBarcodeType(5);
    edited.SetText(QStringLiteral("Kartello"));
    edited.SetShowText(false);
    b->ApplyEdit(edited);
    EXPECT_EQ(b->Engine().BarcodeType(), 5);
    EXPECT_EQ(b->Engine().Text(), "Kartello");
    EXPECT_FALSE(b->Engine().ShowText());
    const TRect symbol = b->Engine().GetBounds(v.canvas);
    EXPECT_NEAR(b->Width(), (symbol.Width() + 1) / 10.0, 0.11);
    EXPECT_GT(b->Width(), 10);
    EXPECT_FALSE(v.host.invalidated.empty());

    // Without a dialog the edit is refused.
    SetFigureDialog(TBarcode::kClassByte, {});
    EXPECT_FALSE(b->Edit());
}

} // namespace
