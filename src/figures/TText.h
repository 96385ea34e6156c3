#pragma once

#include "figures/TRechteck.h"
#include "platform/TCanvas.h"

#include <QString>

// The fields a plain text adds to the rectangle record, shared by the full figure classes and the
// thumbnail reader. The text is a String, or in old-format files a Longint byte count and a
// zero-terminated Stream of that many bytes.
struct TTextRecord {
    QString FontName = QStringLiteral("Arial");
    int32_t FontSize = 12; // points
    uint32_t FontColor = 0;
    bool Bold = true, Italic = true, Underline = false, StrikeOut = false;
    int32_t HAlign = 1, VAlign = 1;
    QString Text;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
    // The font as the canvases take it: its height is the size in points at 72 pixels per inch.
    TFont MakeFont() const;
    void TakeFont(const TFont& font);
};

// The RotatedTextBox flags of a horizontal (0 left, 1 centre, 2 right, 3 justified) and vertical
// (0 top, 1 centre, 2 bottom) alignment.
unsigned TextBoxFlags(int hAlign, int vAlign);

// A block of text in one font inside the turned box. Label variables in braces are put in before
// it is drawn in the view or printed.
class TText : public TRechteck {
public:
    explicit TText(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 7;
    static constexpr const char* kClassName = "TText";
    static constexpr uint8_t kKind = KindText;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    // Font().Size() is the size in points.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    uint8_t HAlign() const { return hAlign_; }
    uint8_t VAlign() const { return vAlign_; }
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    // The text as the view shows it: label variables put in (a field text: its field's value).
    QString ShownText() const { return ShownTextFor(Design()); }
    // The text dialog; true when confirmed (the figure then holds the new text).
    virtual bool EditText();

    // The rectangle of the lines drawn last in the view (unrotated device units) and whether all
    // of the text fitted into the box.
    const TRect& TextBounds() const { return textBounds_; }
    bool AllFitted() const { return allFitted_; }

    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override;
    void PaintClipped(TScaleCanvas& canvas) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    bool SetLineColor(uint32_t) override { return false; }
    bool SetLineWidth(float) override { return false; }
    bool SetLineStyle(uint8_t) override { return false; }
    bool SetFontName(const QString& name) override;
    bool SetFontSize(int size) override;
    bool SetFontStyle(uint8_t style, int extra) override;
    bool SetFontColor(uint32_t color) override;
    bool SetTextAlign(int horizontal, int vertical) override;
    bool TextFont(QString& name, int& size, uint8_t& style) const override;
    bool SetFontStyleBit(uint8_t bit, bool on) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

    // Font sizes read from files are kept within this range.
    static constexpr int kMaxFontSize = 2000;

protected:
    void DescribeFields(QJsonObject& o) const override;
    // The text shown when drawing for the design (none: the figure's own).
    virtual QString ShownTextFor(IFigureDesign* design) const;
    // The text export canvases draw: as written, without label variables.
    virtual QString ExportText() const { return text_; }
    // The text in the unrotated device box, turned by Angle, in the canvas's current font.
    // Returns whether all of it fitted; bounds receives the drawn lines' box.
    bool DrawTextBox(TScaleCanvas& canvas, const QString& text, TRect& bounds) const;
    // A thin dotted silver outline of the turned box, without fill (the view's frame of a text).
    void DrawDottedFrame(TScaleCanvas& view, const QColor& color) const;
    // Draws the text onto any canvas with the figure's font (export, printing).
    virtual void DrawTextOn(TScaleCanvas& canvas, const QString& text);
    TTextRecord Record() const;
    void TakeRecord(const TTextRecord& record);

    TFont font_;
    uint8_t hAlign_ = 1, vAlign_ = 1;
    QString text_;
    TRect textBounds_;
    bool allFitted_ = true;
};
