#pragma once

#include "figures/TRechteck.h"

#include <QString>
#include <cstdint>
#include <memory>

class TQDBarcode;

// The barcode fields of a record after the rectangle fields, shared by the figure and the
// thumbnail reader. Current records start with the marker -1 and carry the fixed-height option and
// the bound field; older ones start with the barcode type and end after ShowText.
struct TBarcodeRecord {
    static constexpr int32_t kLayoutMarker = -1;

    uint8_t BarcodeType = 4;
    QString Text;
    QString AddOn;
    bool CalcCheckDigit = true;
    bool ShowText = true;
    bool AECOC = false;
    QString FieldName;
    bool OldLayout = false; // set by Read

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);

    // The record of an engine's settings, and the settings put into an engine (in the order that
    // changing the type replays them).
    static TBarcodeRecord Of(const TQDBarcode& engine);
    void ApplyTo(TQDBarcode& engine) const;
};

// A barcode on a design: a box that owns a barcode engine. The engine follows the box's centre,
// size and angle; bars are black and spaces white whatever the box's pen and fill. A barcode bound
// to a data field prints the field's value of the current record when printing with data.
class TBarcode : public TRechteck {
public:
    explicit TBarcode(TFigureHost* owner);
    ~TBarcode() override;

    static constexpr uint8_t kClassByte = 19;
    static constexpr const char* kClassName = "TBarcode";
    static constexpr uint8_t kKind = KindBarcode;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    TQDBarcode& Engine() { return *engine_; }
    const TQDBarcode& Engine() const { return *engine_; }
    // The bound field's value in the current data record (empty when unbound or not found).
    const QString& MergeValue() const { return mergeValue_; }
    // Labels of the running print job whose bound value could not be encoded (they print without
    // the barcode); StartPrintJob resets the count.
    int InvalidMergeCount() const { return invalidMergeCount_; }

    // The barcode dialog on a working copy of the engine; true when confirmed (the figure has then
    // taken the settings and the symbol's size).
    bool Edit();
    // The dialog's OK: takes the settings of the edited engine and sizes the box to the symbol.
    void ApplyEdit(const TQDBarcode& edited);

    void GeometryChanged() override;
    void Invalidate() override;
    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;
    void PaintClipped(TScaleCanvas& canvas) override;
    TRect GetBoundsOn(TScaleCanvas& canvas) const override;
    void ApplyDataRecord(const TDataRecordSource& source) override;
    int RefusedMergeValues() const override { return invalidMergeCount_; }
    void StartPrintJob(bool preview) override;

protected:
    void DescribeFields(QJsonObject& o) const override;

private:
    // Hands the box's centre, size and angle to the engine (before every drawing, hit test and
    // bounds query).
    void SyncEngine() const;

    std::unique_ptr<TQDBarcode> engine_;
    QString mergeValue_;
    int invalidMergeCount_ = 0;
};
