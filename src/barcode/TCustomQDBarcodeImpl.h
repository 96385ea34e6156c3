#pragma once

#include "barcode/TMMPos.h"
#include "platform/TRect.h"
#include "platform/TRegion.h"
#include "render/Matrix.h"

#include <QChar>
#include <QPointF>
#include <QString>
#include <vector>

class TScaleCanvas;

// The resolution (dots per inch) of the chosen printer. Barcodes drawn anywhere but on a printer
// (the design view, pictures, previews) are laid out for its dots, so the screen shows what will
// print. The program sets it whenever another printer is chosen; it is 600 until then. Values below
// 1 are taken as 600.
int BarcodeDefaultPrinterDpi();
void SetBarcodeDefaultPrinterDpi(int dpi);

// The base of every symbology, and the implementation of barcode types nobody knows: it draws a
// red-crossed placeholder. A symbology is laid out in an unrotated millimetre frame about the
// centre and mapped through a rotation by Angle; bars are black, spaces and quiet zones white.
//
// Element-width pattern: a string of digits, each the width of one element in units, alternating
// bar and space starting with a bar. A 0 is an element of no width that keeps the alternation.
// Quiet zones are not part of the pattern.
class TCustomQDBarcodeImpl : public TMMPos {
public:
    TCustomQDBarcodeImpl();
    ~TCustomQDBarcodeImpl() override = default;
    TCustomQDBarcodeImpl(const TCustomQDBarcodeImpl&) = delete;
    TCustomQDBarcodeImpl& operator=(const TCustomQDBarcodeImpl&) = delete;

    // The check character for text, empty when the symbology has none or the text has the wrong length.
    virtual QString CheckDigit(const QString& text);
    virtual void SetCalcCheckDigit(bool on);
    // Stores the text; symbologies also validate it and set Valid.
    virtual void SetText(const QString& text);
    virtual void SetAddOn(const QString& text);
    virtual void SetAngle(float degrees);
    virtual void SetShowText(bool on);
    // The element-width pattern of text (text as HumanText gives it); empty when it cannot be encoded.
    virtual QString Encode(const QString& text);
    // Lays out and paints; the base paints the placeholder "Noch nicht implementiert".
    virtual void Draw(TScaleCanvas& canvas);
    // Lays out only (rebuilding Outline) and returns the device bounds; the base returns (0, 0, 0, 0).
    virtual TRect GetBounds(TScaleCanvas& canvas);
    // Replaces a key the symbology cannot take by the null character; Ctrl+key always passes.
    virtual void FilterKey(QChar& key, bool ctrlHeld);
    // The text as encoded and printed (with any computed check character).
    virtual QString HumanText() const;
    // The whole symbol's element-width pattern as drawn: Encode(HumanText()) and, for symbologies
    // with an add-on, the gap and the add-on. Empty when the text cannot be encoded or drawn.
    virtual QString SymbolPattern();
    // Whether the current text can be drawn as a symbol (base: Valid); a valid text of a length the
    // symbol does not take is drawn as the placeholder.
    virtual bool Drawable() const { return valid_; }

    bool Valid() const { return valid_; }
    // The symbol's outline in device units from the last layout (the figure rectangle when the
    // text is empty or invalid).
    const TRegion& Outline() const { return outline_; }
    bool CalcCheckDigit() const { return calcCheckDigit_; }
    bool ShowText() const { return showText_; }
    float Angle() const { return angle_; }
    const QString& Text() const { return text_; }
    const QString& AddOn() const { return addOn_; }

    bool AECOC = false; // fixed-height option of the EAN/UPC family
    QString FieldName;  // the bound data field; carried, not used for drawing

    // The resolution the unit is computed from when the symbol is drawn anywhere but on a printer:
    // the chosen printer's (BarcodeDefaultPrinterDpi) unless one is set here; 0 or less returns to
    // the chosen printer's. On a printer the symbol is always laid out for that printer's dots.
    void SetPrinterDpi(int dpi);
    int PrinterDpi() const;
    // The resolution set here; 0 when the engine follows the chosen printer.
    int OwnPrinterDpi() const { return printerDpi_; }
    // The dots the layout on that canvas is made for: a printer's own (the finer of its two
    // resolutions, as the canvas draws in a square grid), else PrinterDpi.
    int LayoutDpi(const TScaleCanvas& canvas) const;

    // The placeholder messages.
    static QString NotImplementedText(); // "Noch nicht implementiert"
    static QString InvalidCodeText();    // "Invalid code" from the language table

    // The unit-width rule. The unit is a whole number of dots at dpi: the largest for which
    // totalUnits (pattern sum plus both quiet zones) fit Width, clamped to the dots of minMM + 1
    // dot at least and maxMM at most (the maximum wins when the two cross).
    struct TUnit {
        int Dots = 0;           // printer dots per unit
        int Dpi = 1;            // the resolution the dots are of
        double Unit = 0;        // mm per unit
        double SymbolWidth = 0; // totalUnits x Unit, quiet zones included
    };
    TUnit ComputeUnit(int totalUnits, double minMM, double maxMM, int dpi) const;
    // The sum of a pattern's digits (other characters count 0).
    static int PatternSum(const QString& pattern);

protected:
    // --- layout helpers; a layout starts with BeginLayout.
    // Rebuilds the rotation matrix (about CenterX, CenterY by Angle) and sets Outline and bounds to
    // the figure rectangle.
    void BeginLayout(TScaleCanvas& canvas);
    // Rebuilds the rotation matrix only, for a layout that sets Outline once at its end (the
    // figure rectangle through SetFigureOutline when it stops early).
    void PrepareLayout();
    void SetFigureOutline(TScaleCanvas& canvas) { SetOutlineRect(canvas, Left(), Top(), Right(), Bottom()); }
    // Maps a point of the unrotated millimetre frame through the rotation matrix.
    QPointF MapMM(double x, double y) const { return matrix_.Map(x, y); }
    const TMatrix& Matrix() const { return matrix_; }
    // Outline := the rectangle's corners rotated by Angle about its centre, in device units (alternate
    // fill); the device bounds become the smallest rectangle around those points.
    void SetOutlineRect(TScaleCanvas& canvas, double left, double top, double right, double bottom);
    // The device bounds the last SetOutlineRect produced.
    const TRect& LayoutBounds() const { return bounds_; }

    // --- painting
    // Brush of colour c (solid) and a clear pen.
    static void SetFill(TScaleCanvas& canvas, const QColor& c);
    // The white background under the symbol: the rectangle rotated about its centre.
    void PaintBackground(TScaleCanvas& canvas, double left, double top, double right, double bottom);
    // One element: a filled polygon of the four mapped corners in the current brush, clear pen.
    void PaintElement(TScaleCanvas& canvas, double left, double top, double right, double bottom);
    // Elements side by side never overlap, so those of one colour are collected and painted as one
    // shape: a printer or a PDF gets two drawing operations for a symbol instead of a hundred.
    void AddElement(bool black, double left, double top, double right, double bottom);
    // Paints the collected elements, white ones first, and forgets them; the brush ends white.
    void PaintElements(TScaleCanvas& canvas);
    // A whole pattern from x, bars from top to bottom, starting black and alternating; the brush
    // ends white. Returns the x after the last element.
    double PaintPattern(TScaleCanvas& canvas, const QString& pattern, double x, double unit, double top, double bottom);
    // White brush, red pen, Arial 10 pt in black: the mapped figure rectangle with both diagonals
    // and the message centred on the figure's centre, turned by Angle.
    void DrawPlaceholder(TScaleCanvas& canvas, const QString& message);

    // --- human-readable text
    // Sets the canvas font to Arial (regular) at startPt and reduces it one point at a time while
    // text is wider than maxWidthMM, never below minPt. Returns the size chosen.
    static int FitFont(TScaleCanvas& canvas, const QString& text, double maxWidthMM, int startPt = 10, int minPt = 4);
    // Sets the canvas font to Arial (regular) at size points.
    static void SetTextFont(TScaleCanvas& canvas, int size);
    // FitFont with its line height (mm), for layouts that run on every paint, hit test and bounds
    // query, mostly with the same text on the same canvas: the last fit is kept with everything it
    // depends on and reused while they stay the same. With setFont the canvas font is set to the
    // size also when the fit is reused. Returns the size.
    int FitText(TScaleCanvas& canvas, const QString& text, double maxWidth, int startPt, bool setFont,
                double& lineHeight);
    // The height of a line of text in the canvas's current font, in mm (the same for every string).
    static double LineHeight(TScaleCanvas& canvas);
    // Turns the font by Angle, top-left alignment; EndText turns it back to 0.
    void BeginText(TScaleCanvas& canvas) const;
    static void EndText(TScaleCanvas& canvas);
    // Writes text with its top-left corner at the mapped point (x, y).
    void TextAtMM(TScaleCanvas& canvas, double x, double y, const QString& text) const;
    // As TextAtMM with the text's horizontal centre at cx (the width measured unrotated).
    void TextCenteredMM(TScaleCanvas& canvas, double cx, double y, const QString& text) const;

    bool calcCheckDigit_ = false;
    bool showText_ = false;
    float angle_ = 0;
    QString text_;
    QString addOn_;
    TRegion outline_;
    bool valid_ = false;

private:
    TMatrix matrix_;
    std::vector<QPointF> elements_[2]; // collected elements: white, black; four corners each
    std::vector<int> elementCounts_;
    TRect bounds_;
    int printerDpi_ = 0; // 0: the chosen printer's
    // The last text fit and what it depended on.
    struct TTextFit {
        const void* device = nullptr;
        float zoom = 0, ppmmX = 0, ppmmY = 0;
        int dpiX = 0, dpiY = 0, fontPpi = 0;
        bool printer = false;
        QString text;
        double maxWidth = -1;
        int startPt = 0;
        int size = 0;
        double lineHeight = 0;
    };
    TTextFit fit_;
};
