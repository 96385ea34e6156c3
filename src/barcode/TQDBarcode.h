#pragma once

#include "barcode/TCustomQDBarcodeImpl.h"

#include <QString>
#include <cstdint>
#include <memory>

// A new implementation for a barcode type: the low seven bits pick the symbology's row; types
// without one get the base class, which draws the "not implemented" placeholder.
std::unique_ptr<TCustomQDBarcodeImpl> CreateBarcodeImpl(uint8_t type);

// A barcode's settings and its symbology. Every setter stores the value and forwards it to the
// implementation, which does the symbology work.
class TQDBarcode : public TMMPos {
public:
    TQDBarcode(); // type 4, CalcCheckDigit and ShowText on, 10 x 10 mm
    ~TQDBarcode() override;
    TQDBarcode(const TQDBarcode&) = delete;
    TQDBarcode& operator=(const TQDBarcode&) = delete;

    // The number of barcode types, 0 .. TypeCount() - 1.
    static int TypeCount();
    // The fixed list text of a type ("EAN 8", "EAN 13", ...); empty for a type without a symbology.
    static QString TypeListText(int type);

    uint8_t BarcodeType() const { return barcodeType_; }
    // Replaces the implementation by one for type & 0x7F and replays every setting into it (the
    // whole byte is kept).
    void SetBarcodeType(uint8_t type);
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    const QString& AddOn() const { return addOn_; }
    void SetAddOn(const QString& text);
    bool CalcCheckDigit() const { return calcCheckDigit_; }
    void SetCalcCheckDigit(bool on);
    bool ShowText() const { return showText_; }
    void SetShowText(bool on);
    float Angle() const { return angle_; }
    void SetAngle(float degrees);
    bool AECOC() const { return aecoc_; }
    void SetAECOC(bool on);
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // Forwarded to the implementation (and kept over type changes).
    void SetPrinterDpi(int dpi);
    int PrinterDpi() const;
    int OwnPrinterDpi() const;

    void SetCenterX(float v) override;
    void SetCenterY(float v) override;
    void SetHeight(float v) override;
    void SetWidth(float v) override;

    // Black font colour, then the implementation draws.
    void Draw(TScaleCanvas& canvas);
    bool IsValid() const;
    TRect GetBounds(TScaleCanvas& canvas);
    // Lays out and returns the outline in device units.
    TRegion GetRegion(TScaleCanvas& canvas);
    // The check character of Text; empty when there is none.
    QString CheckDigit();
    void FilterKey(QChar& key, bool ctrlHeld);
    // The element-width pattern as drawn (one digit per element, in units): HumanText encoded, and
    // for EAN/UPC the gap and a valid add-on. Quiet zones are not included.
    QString Pattern();
    QString HumanText() const;
    TCustomQDBarcodeImpl& Impl() { return *impl_; }
    const TCustomQDBarcodeImpl& Impl() const { return *impl_; }

private:
    uint8_t barcodeType_ = 4;
    QString text_;
    bool calcCheckDigit_ = true;
    bool showText_ = true;
    QString addOn_;
    float angle_ = 0;
    std::unique_ptr<TCustomQDBarcodeImpl> impl_;
    bool aecoc_ = false;
    QString fieldName_;
};
