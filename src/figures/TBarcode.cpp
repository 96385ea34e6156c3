/*
 * Implements the barcode figure, a rectangle whose symbol is drawn by an owned TQDBarcode engine.
 * SyncEngine copies the box's centre, size and angle into the engine before it measures, draws or
 * hit-tests. The content moves between engines, label files and copies as a TBarcodeRecord. The
 * undo stream uses its own field order. During data-merge printing, Print puts the record value
 * that ApplyDataRecord stored into the engine for one drawing and then restores the design text.
 */
#include "figures/TBarcode.h"

#include "barcode/TQDBarcode.h"
#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/TDataRecordSource.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"

#include <QJsonObject>
#include <exception>

// The marker comes first so Read can tell this layout from the old one, whose first integer was
// the type itself; Read takes the new layout only when the marker is negative.
void TBarcodeRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(kLayoutMarker);
    stream.WriteInteger(BarcodeType);
    stream.WriteString(Text);
    stream.WriteString(AddOn);
    stream.WriteBoolean(CalcCheckDigit);
    stream.WriteBoolean(ShowText);
    stream.WriteBoolean(AECOC);
    stream.WriteString(FieldName);
}

void TBarcodeRecord::Read(TValueStream& stream) {
    // A first integer of 3 means the old layout with type 3, and no AECOC flag or field name
    // follows; a negative first integer means the type is the next integer.
    int32_t first = stream.ReadInteger();
    OldLayout = first >= 0;
    // The type is one byte; a file may hold any integer there.
    BarcodeType = uint8_t(OldLayout ? first : stream.ReadInteger());
    Text = stream.ReadString();
    AddOn = stream.ReadString();
    CalcCheckDigit = stream.ReadBoolean();
    ShowText = stream.ReadBoolean();
    // Cleared here so an old-layout read never keeps values from an earlier read into the same
    // record.
    AECOC = false;
    FieldName.clear();
    if (OldLayout) return;
    AECOC = stream.ReadBoolean();
    FieldName = stream.ReadString();
}

TBarcodeRecord TBarcodeRecord::Of(const TQDBarcode& engine) {
    TBarcodeRecord r;
    r.BarcodeType = engine.BarcodeType();
    r.Text = engine.Text();
    r.AddOn = engine.AddOn();
    r.CalcCheckDigit = engine.CalcCheckDigit();
    r.ShowText = engine.ShowText();
    r.AECOC = engine.AECOC();
    r.FieldName = engine.FieldName();
    return r;
}

void TBarcodeRecord::ApplyTo(TQDBarcode& engine) const {
    engine.SetBarcodeType(BarcodeType);
    engine.SetText(Text);
    engine.SetAddOn(AddOn);
    engine.SetCalcCheckDigit(CalcCheckDigit);
    engine.SetShowText(ShowText);
    engine.SetAECOC(AECOC);
    engine.SetFieldName(FieldName);
}

// The engine is created with the figure and lives as long as it; kind_ is set after the
// rectangle's constructor has run.
TBarcode::TBarcode(TFigureHost* owner) : TRechteck(owner), engine_(std::make_unique<TQDBarcode>()) {
    kind_ = kKind;
}

TBarcode::~TBarcode() = default;

// Const because the engine sits behind a pointer; called before every use of the engine's geometry
// and after every content load, so the symbol never stands where the box used to be.
void TBarcode::SyncEngine() const {
    engine_->SetCenterX(float(CenterX()));
    engine_->SetCenterY(float(CenterY()));
    engine_->SetWidth(float(Width()));
    engine_->SetHeight(float(Height()));
    engine_->SetAngle(float(Angle()));
}

void TBarcode::GeometryChanged() {
    TRechteck::GeometryChanged();
    SyncEngine();
}

// The union covers a symbol that reaches beyond the box as well as a box larger than the symbol.
TRect TBarcode::GetBoundsOn(TScaleCanvas& canvas) const {
    SyncEngine();
    return TRechteck::GetBoundsOn(canvas).United(engine_->GetBounds(canvas));
}

void TBarcode::Invalidate() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return;
    const TRect r = GetBoundsOn(*view);
    // Fifteen device units of margin around the bounds are repainted as well.
    Owner()->InvalidateDeviceRect({r.Left - 15, r.Top - 15, r.Right + 15, r.Bottom + 15});
}

void TBarcode::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    // Nothing is drawn when the figure lies outside the rectangle being repainted; the view clip
    // is selected before the engine draws.
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    SelectViewClip();
    engine_->Draw(*view);
}

// Export draws without selecting a clip; PaintClipped below selects the area clip first.
void TBarcode::DrawToExport(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    engine_->Draw(canvas);
}

void TBarcode::PaintClipped(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    SelectAreaClip(canvas);
    engine_->Draw(canvas);
}

// Geometry is synced before MayPrint, so that test sees the box as it is now.
void TBarcode::Print(TRegionScaleCanvas& canvas, IFigureDesign* design) {
    SyncEngine();
    if (!MayPrint(canvas)) return;
    if (!design) design = Design();
    // Without a design, outside data merge, or with no field name, the design text is printed as
    // it stands.
    if (!design || !design->DataMergeMode() || engine_->FieldName().isEmpty()) {
        engine_->Draw(canvas);
        return;
    }
    // The label shows the record's value; a value the symbology cannot take leaves the label
    // without a barcode (not even the placeholder), and the job counts it.
    const QString kept = engine_->Text();
    try {
        engine_->SetText(mergeValue_);
        if (engine_->IsValid() && !engine_->Pattern().isEmpty())
            engine_->Draw(canvas);
        else
            ++invalidMergeCount_;
    } catch (const std::exception&) {
        ++invalidMergeCount_;
    }
    // Reached on both paths of the try, so the design text survives a failed merge value: with
    // field "EAN" and a record value the type rejects, nothing is drawn, the count rises by 1, and
    // the old text returns.
    engine_->SetText(kept);
}

// Each print job starts counting rejected merge values from zero; the flag is not used.
void TBarcode::StartPrintJob(bool) {
    invalidMergeCount_ = 0;
}

bool TBarcode::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    // The box counts as filled.
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    // The point is turned back by the figure's angle around the centre, so the box test below can
    // be axis-aligned, with one unit of slack on the left and top edges.
    const QPoint p = RotatePoint(point.x(), point.y(), centre.x(), centre.y(), -Angle());
    if (p.x() >= view->XToDev(GetLeft()) - 1 && p.x() <= view->XToDev(GetRight()) &&
        p.y() >= view->YToDev(GetTop()) - 1 && p.y() <= view->YToDev(GetBottom()))
        return true;
    if (TRechteck::HitTest(point)) return true;
    SyncEngine();
    // Last, the symbol's own region is tested, for parts that lie outside the box.
    return engine_->GetRegion(*view).Contains(point.x(), point.y());
}

void TBarcode::ApplyDataRecord(const TDataRecordSource& source) {
    // Cleared first, so a record without the field, or a source that throws, leaves no value from
    // an earlier record.
    mergeValue_.clear();
    if (engine_->FieldName().isEmpty()) return;
    try {
        QString value;
        if (source.FieldValue(engine_->FieldName(), value)) mergeValue_ = value;
    } catch (const std::exception&) {
        mergeValue_.clear();
    }
}

bool TBarcode::Edit() {
    return RunFigureDialog(*this);
}

void TBarcode::ApplyEdit(const TQDBarcode& edited) {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (view) {
        const TRect old = GetBoundsOn(*view);
        // The old area is invalidated before the content changes, because a new symbol may be
        // smaller than the one it replaces.
        Owner()->InvalidateDeviceRect({old.Left - 10, old.Top - 10, old.Right + 10, old.Bottom + 10});
    }
    TBarcodeRecord::Of(edited).ApplyTo(*engine_);
    // The box takes the symbol's size. Without a symbol (no text, or text the type cannot take) the
    // bounds are the box itself, which would only grow by a unit on every edit.
    TScaleCanvas& canvas = view ? *view : MeasuringCanvas();
    SyncEngine();
    if (!engine_->Text().isEmpty() && engine_->IsValid()) {
        const TRect symbol = engine_->GetBounds(canvas);
        // The box is one unit larger than the symbol in each direction: a symbol 99 units wide
        // gives DevToLen(100).
        SetWidth(canvas.DevToLen(symbol.Width() + 1));
        SetHeight(canvas.DevToLen(symbol.Height() + 1));
        GeometryChanged();
    }
    Invalidate();
    UpdateTracker();
}

// Rectangle fields first, then the record; ReadFields reads them back in the same order.
void TBarcode::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    TBarcodeRecord::Of(*engine_).Write(stream);
}

void TBarcode::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    TBarcodeRecord record;
    record.Read(stream);
    record.ApplyTo(*engine_);
    SyncEngine();
}

std::unique_ptr<TFigure> TBarcode::Clone() const {
    // The clone shares the owner; Assign copies the box, the engine content and the pending merge
    // value.
    auto clone = std::make_unique<TBarcode>(Owner());
    clone->Assign(*this);
    return clone;
}

void TBarcode::Assign(const TFigure& source) {
    TRechteck::Assign(source);
    // Engine content is copied only from another barcode; from any other figure only the
    // rectangle's part is taken.
    if (const auto* barcode = dynamic_cast<const TBarcode*>(&source)) {
        TBarcodeRecord::Of(*barcode->engine_).ApplyTo(*engine_);
        mergeValue_ = barcode->mergeValue_;
    }
    SyncEngine();
}

// The undo layout has no marker, writes the type as an integer and the flags as bytes; LoadState
// reads exactly this order.
void TBarcode::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    stream.WriteInteger(engine_->BarcodeType());
    stream.WriteString(engine_->Text());
    stream.WriteString(engine_->AddOn());
    stream.WriteByte(engine_->CalcCheckDigit() ? 1 : 0);
    stream.WriteByte(engine_->ShowText() ? 1 : 0);
    stream.WriteByte(engine_->AECOC() ? 1 : 0);
    stream.WriteString(engine_->FieldName());
}

void TBarcode::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    TBarcodeRecord r;
    r.BarcodeType = uint8_t(stream.ReadInteger());
    r.Text = stream.ReadString();
    r.AddOn = stream.ReadString();
    r.CalcCheckDigit = stream.ReadByte() != 0;
    r.ShowText = stream.ReadByte() != 0;
    r.AECOC = stream.ReadByte() != 0;
    r.FieldName = stream.ReadString();
    r.ApplyTo(*engine_);
    SyncEngine();
}

// Each engine value is written under its own name next to the rectangle's fields.
void TBarcode::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    o[QStringLiteral("BarcodeType")] = int(engine_->BarcodeType());
    o[QStringLiteral("Text")] = engine_->Text();
    o[QStringLiteral("AddOn")] = engine_->AddOn();
    o[QStringLiteral("CalcCheckDigit")] = engine_->CalcCheckDigit();
    o[QStringLiteral("ShowText")] = engine_->ShowText();
    o[QStringLiteral("AECOC")] = engine_->AECOC();
    o[QStringLiteral("FieldName")] = engine_->FieldName();
}
