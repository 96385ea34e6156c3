#pragma once

#include "barcode/TCustomQDBarcodeImpl.h"

// The EAN/UPC family (ISO/IEC 15420): EAN-13, EAN-8, UPC-A and UPC-E (number system 0), each with
// an optional 2- or 5-digit add-on. The unit is one module, 0.27 to 0.66 mm, with quiet zones of
// 10 modules on both sides. A text of full length must carry its correct check digit; otherwise
// the code is invalid and the placeholder shows instead of a symbol that would not scan.
class TEanUpcImpl : public TCustomQDBarcodeImpl {
public:
    void SetText(const QString& text) override;
    void SetAddOn(const QString& text) override;
    QString Encode(const QString& text) override;
    void Draw(TScaleCanvas& canvas) override;
    TRect GetBounds(TScaleCanvas& canvas) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    QString SymbolPattern() override;
    bool AddOnValid() const { return addOnValid_; }

    // The add-on's pattern (start "112", digits separated by "11"); empty unless 2 or 5 digits.
    static QString EncodeAddOn(const QString& addOn);
    // (10 - weighted sum mod 10) mod 10 over digits, weights alternating from the left starting with first.
    static int WeightedCheck(const QString& digits, int first, int second);

    static constexpr double kMinModule = 0.27, kMaxModule = 0.66;
    static constexpr int kQuietZone = 10;

protected:
    // What sets the family members apart.
    struct TLayout {
        int baseLength;                    // data digits without the check digit (12, 7, 11, 6)
        double aecocFactor;                // symbol height in modules with AECOC
        int fitReduction;                  // modules subtracted from the pattern sum for the text fit
        int addOnDropFrom;                 // elements after this one belong to the add-on
        bool dropWithoutText;              // the add-on drops also without the human-readable text
        double addOnCentre2, addOnCentre5; // add-on text centres in modules
    };
    virtual const TLayout& Layout() const = 0;
    // Length rule and placeholder rule beyond "all digits".
    virtual bool LengthAccepted(const QString& text) const = 0;
    bool Drawable() const override; // Valid and text longer than baseLength - 1
    virtual bool Extended(int element, int patternSum) const = 0;
    // The human-readable pieces: first the lone digit left of the symbol (if any), then centred groups.
    virtual void DrawText(TScaleCanvas& canvas, const QString& human, double left, double y, double unit) const = 0;
    // Writes the lone leading digit left of the start guard.
    void DrawLeadingDigit(TScaleCanvas& canvas, const QChar& digit, double left, double y, double unit) const;

    bool addOnValid_ = false;

private:
    // Layout for Draw (paint) and GetBounds.
    void LayOut(TScaleCanvas& canvas, bool paint);
};

class TQDBarcodeImplCodeEAN13 : public TEanUpcImpl {
public:
    QString CheckDigit(const QString& text) override; // for 12 digits
    QString Encode(const QString& text) override;
    QString HumanText() const override;

protected:
    const TLayout& Layout() const override;
    bool LengthAccepted(const QString& text) const override;
    bool Extended(int element, int patternSum) const override;
    void DrawText(TScaleCanvas& canvas, const QString& human, double left, double y, double unit) const override;
};

class TQDBarcodeImplCodeEAN8 : public TEanUpcImpl {
public:
    QString CheckDigit(const QString& text) override; // for 7 digits
    QString Encode(const QString& text) override;
    QString HumanText() const override;

protected:
    const TLayout& Layout() const override;
    bool LengthAccepted(const QString& text) const override;
    bool Extended(int element, int patternSum) const override;
    void DrawText(TScaleCanvas& canvas, const QString& human, double left, double y, double unit) const override;
};

class TNXBarcodeImplCodeUPC_A : public TEanUpcImpl {
public:
    QString CheckDigit(const QString& text) override; // for 11 digits
    QString Encode(const QString& text) override;
    QString HumanText() const override;

protected:
    const TLayout& Layout() const override;
    bool LengthAccepted(const QString& text) const override;
    bool Extended(int element, int patternSum) const override;
    void DrawText(TScaleCanvas& canvas, const QString& human, double left, double y, double unit) const override;
};

class TNXBarcodeImplCodeUPC_E : public TEanUpcImpl {
public:
    void SetText(const QString& text) override;       // 6 digits become "0" + text
    QString CheckDigit(const QString& text) override; // for 6 or 7 digits
    QString Encode(const QString& text) override;
    QString HumanText() const override;
    // The 11-digit UPC-A form of a 7-digit number-system-0 text; empty when that is not the form.
    static QString ExpandToUpcA(const QString& text);
    // Whether the standard forbids this compression (7 digits).
    static bool ForbiddenCompression(const QString& text);

protected:
    const TLayout& Layout() const override;
    bool LengthAccepted(const QString& text) const override;
    bool Drawable() const override;
    bool Extended(int element, int patternSum) const override;
    void DrawText(TScaleCanvas& canvas, const QString& human, double left, double y, double unit) const override;
};
