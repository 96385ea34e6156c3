/*
 * TQDBarcode keeps each barcode setting itself and mirrors it into the symbology implementation.
 * Because the settings are kept here, SetBarcodeType can discard the implementation and rebuild a
 * new one from the stored values. Drawing, bounds, region, check digit, key filtering and pattern
 * queries are all delegated to the current implementation.
 */
#include "barcode/TQDBarcode.h"

#include "barcode/Symbology.h"
#include "render/TScaleCanvas.h"

std::unique_ptr<TCustomQDBarcodeImpl> CreateBarcodeImpl(uint8_t type) {
    // Bit 7 is masked off here, so types 0x04 and 0x84 pick the same symbology, while
    // SetBarcodeType still keeps the whole byte.
    const Symbology* symbology = FindSymbology(type & 0x7F);
    return symbology ? symbology->create() : std::make_unique<TCustomQDBarcodeImpl>();
}

// Width and Height are written directly rather than through the setters, so Changed stays unset;
// SetBarcodeType then copies them into the new implementation.
TQDBarcode::TQDBarcode() {
    Width = 10;
    Height = 10;
    impl_ = CreateBarcodeImpl(barcodeType_);
    SetBarcodeType(barcodeType_);
}

TQDBarcode::~TQDBarcode() = default;

int TQDBarcode::TypeCount() {
    return int(Symbologies().size());
}

QString TQDBarcode::TypeListText(int type) {
    const Symbology* symbology = FindSymbology(type);
    return symbology ? QString::fromLatin1(symbology->listText) : QString();
}

void TQDBarcode::SetBarcodeType(uint8_t type) {
    // Only the resolution set on the implementation itself carries over, where 0 means it follows
    // the chosen printer. The null check covers a call made before any implementation exists.
    const int dpi = impl_ ? impl_->OwnPrinterDpi() : 0;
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

int TQDBarcode::OwnPrinterDpi() const {
    return impl_->OwnPrinterDpi();
}

void TQDBarcode::SetCenterX(float v) {
    // TMMPos's setter updates this object's copy and its Changed flag; the implementation keeps
    // its own copy and its own Changed.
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
    // Only the colour of the canvas's current font is changed; the symbology sets its own face and
    // size wherever it writes text.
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
    // GetBounds is called for its side effect: it redoes the layout that rebuilds Outline before
    // the outline is copied.
    impl_->GetBounds(canvas);
    return impl_->Outline();
}

QString TQDBarcode::CheckDigit() {
    // The check digit is computed from the text stored here, which SetText also passes to the
    // implementation.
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
