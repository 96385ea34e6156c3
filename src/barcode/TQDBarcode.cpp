#include "barcode/TQDBarcode.h"

#include "barcode/Codabar.h"
#include "barcode/Code128.h"
#include "barcode/Code25.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/EanUpc.h"
#include "barcode/Itf14.h"
#include "render/TScaleCanvas.h"

#include <array>

namespace {

// The list texts, in the order of the barcode types; fixed, not translated.
const std::array<const char*, TQDBarcode::kTypeCount> kTypeListTexts = {
    "EAN 8",    "EAN 13",  "EAN 128", "Code 2/5 Standard", "Code 2/5 Interleaved",
    "Code 128", "Code 39", "Codabar", "Code 93",           "ITF-14",
    "UPC-A",    "UPC-E"};

} // namespace

std::unique_ptr<TCustomQDBarcodeImpl> CreateBarcodeImpl(uint8_t type) {
    switch (type & 0x7F) {
    case 0:
        return std::make_unique<TQDBarcodeImplCodeEAN8>();
    case 1:
        return std::make_unique<TQDBarcodeImplCodeEAN13>();
    case 2:
        return std::make_unique<TNXBarcodeImplEAN128>();
    case 3:
        return std::make_unique<TQDBarcodeImplCode25Standard>();
    case 4:
        return std::make_unique<TQDBarcodeImplCode25Interleaved>();
    case 5:
        return std::make_unique<TNXBarcodeImplCode128>();
    case 6:
        return std::make_unique<TNXBarcodeImplCode39>();
    case 7:
        return std::make_unique<TNXBarcodeImplCodeCodabar>();
    case 8:
        return std::make_unique<TQDBarcodeImplCode93>();
    case 9:
        return std::make_unique<TNXBarcodeImplCodeITF14>();
    case 10:
        return std::make_unique<TNXBarcodeImplCodeUPC_A>();
    case 11:
        return std::make_unique<TNXBarcodeImplCodeUPC_E>();
    default:
        return std::make_unique<TCustomQDBarcodeImpl>();
    }
}

TQDBarcode::TQDBarcode() {
    Width = 10;
    Height = 10;
    impl_ = CreateBarcodeImpl(barcodeType_);
    SetBarcodeType(barcodeType_);
}

TQDBarcode::~TQDBarcode() = default;

QString TQDBarcode::TypeListText(int type) {
    if (type < 0 || type >= kTypeCount) return {};
    return QString::fromLatin1(kTypeListTexts[size_t(type)]);
}

void TQDBarcode::SetBarcodeType(uint8_t type) {
    const int dpi = impl_ ? impl_->PrinterDpi() : BarcodeDefaultPrinterDpi();
    impl_.reset();
    barcodeType_ = type;
    impl_ = CreateBarcodeImpl(type);
    impl_->SetPrinterDpi(dpi);
    impl_->SetCenterX(CenterX);
    impl_->SetCenterY(CenterY);
    impl_->SetWidth(Width);
    impl_->SetHeight(Height);
    impl_->SetAngle(angle_);
    impl_->SetText(text_);
    impl_->SetAddOn(addOn_);
    impl_->SetCalcCheckDigit(calcCheckDigit_);
    impl_->SetShowText(showText_);
    impl_->AECOC = aecoc_;
    impl_->FieldName = fieldName_;
}

void TQDBarcode::SetText(const QString& text) {
    text_ = text;
    impl_->SetText(text);
}

void TQDBarcode::SetAddOn(const QString& text) {
    addOn_ = text;
    impl_->SetAddOn(text);
}

void TQDBarcode::SetCalcCheckDigit(bool on) {
    calcCheckDigit_ = on;
    impl_->SetCalcCheckDigit(on);
}

void TQDBarcode::SetShowText(bool on) {
    showText_ = on;
    impl_->SetShowText(on);
}

void TQDBarcode::SetAngle(float degrees) {
    angle_ = degrees;
    impl_->SetAngle(degrees);
}

void TQDBarcode::SetAECOC(bool on) {
    aecoc_ = on;
    impl_->AECOC = on;
}

void TQDBarcode::SetFieldName(const QString& name) {
    fieldName_ = name;
    impl_->FieldName = name;
}

void TQDBarcode::SetPrinterDpi(int dpi) {
    impl_->SetPrinterDpi(dpi);
}

int TQDBarcode::PrinterDpi() const {
    return impl_->PrinterDpi();
}

void TQDBarcode::SetCenterX(float v) {
    TMMPos::SetCenterX(v);
    impl_->SetCenterX(v);
}

void TQDBarcode::SetCenterY(float v) {
    TMMPos::SetCenterY(v);
    impl_->SetCenterY(v);
}

void TQDBarcode::SetHeight(float v) {
    TMMPos::SetHeight(v);
    impl_->SetHeight(v);
}

void TQDBarcode::SetWidth(float v) {
    TMMPos::SetWidth(v);
    impl_->SetWidth(v);
}

void TQDBarcode::Draw(TScaleCanvas& canvas) {
    TFont font = canvas.Font();
    font.Color = Qt::black;
    canvas.SetFont(font);
    impl_->Draw(canvas);
}

bool TQDBarcode::IsValid() const {
    return impl_->Valid();
}

TRect TQDBarcode::GetBounds(TScaleCanvas& canvas) {
    return impl_->GetBounds(canvas);
}

TRegion TQDBarcode::GetRegion(TScaleCanvas& canvas) {
    impl_->GetBounds(canvas);
    return impl_->Outline();
}

QString TQDBarcode::CheckDigit() {
    return impl_->CheckDigit(text_);
}

void TQDBarcode::FilterKey(QChar& key, bool ctrlHeld) {
    impl_->FilterKey(key, ctrlHeld);
}

QString TQDBarcode::Pattern() {
    return impl_->SymbolPattern();
}

QString TQDBarcode::HumanText() const {
    return impl_->HumanText();
}
