#pragma once

#include "figures/TRechteck.h"
#include "richtext/TRTFProperty.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class TRTFBasicDrawer;
class TRTFDrawer;
class TValueStream;
struct TRTFAttributeChange;

// The rich-text fields of a record after the rectangle fields, shared by the full figure classes
// and the thumbnail reader: the two alignments, then one String holding the frame block and the
// RTF. The frame block is "RAHMEN1", the corner style byte and the corner radius as a
// little-endian single, 12 bytes in all.
struct TRTFTextRecord {
    static constexpr const char* kFrameMark = "RAHMEN1";
    static constexpr int kFrameMarkSize = 7;
    static constexpr int kFrameBlockSize = 12;

    int32_t HAlign = 1; // 0 left, 1 centre, 2 right, 3 justify
    int32_t VAlign = 1; // 0 top, 1 centre, 2 bottom
    uint8_t CornerStyle = 0;
    float CornerRadius = 2.0f;
    QString RTF; // as the label file's strings read

    void Write(TValueStream& stream) const;
    // A String without the frame block is the RTF alone and leaves the frame fields as they are.
    void Read(TValueStream& stream);

    // The String: frame block and RTF, in the form the label file's strings take.
    QString FrameAndRTF() const;
    void SetFrameAndRTF(const QString& text);
};

// A text box whose content is rich text, drawn by the RTF drawer inside the box less its margins,
// with an optional frame with square, chamfered or rounded corners.
class TRTFText : public TRechteck {
public:
    enum : uint8_t { CornerSquare = 0, CornerChamfered = 1, CornerRounded = 2 };

    explicit TRTFText(TFigureHost* owner);
    ~TRTFText() override;

    static constexpr uint8_t kClassByte = 14;
    static constexpr const char* kClassName = "TRTFText";
    static constexpr uint8_t kKind = KindRTFText;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    const QString& RTF() const { return rtf_; }
    // Stores the text and reloads the drawers; nothing happens when it is unchanged.
    void SetRTF(const QString& rtf);
    // The whole content as one plain string in the character properties.
    void SetPlainText(const QString& text);
    const TRTFProperty& CharProperty() const { return charProperty_; }
    void SetCharProperty(const TRTFProperty& property) { charProperty_ = property; }
    uint8_t HAlign() const { return hAlign_; }
    uint8_t VAlign() const { return vAlign_; }
    uint8_t CornerStyle() const { return cornerStyle_; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerStyle(uint8_t style);
    void SetCornerRadius(float radius);
    // The text as last drawn, millimetres, before the figure's rotation.
    const QRectF& TextBounds() const { return textBounds_; }
    // The box that shows the whole text without breaking its lines: its widest line and all its
    // lines, margins included (mm).
    QSizeF ContentSize() const;
    // Sizes the box to ContentSize, its top-left corner staying where it is.
    virtual void FitToContent();
    // Whether the text as last drawn needed more room than the box has.
    bool Overflowed() const { return overflowed_; }
    // Runs the class's content dialog; true when confirmed.
    virtual bool EditText();

    // The frame outline in device units for a box turned by angle degrees: closed (the last point
    // equals the first). Chamfers cut u before and after each corner, rounded corners are cubic
    // quarter arcs, flattened; u is the radius on the scaler, at most half the width and height.
    static std::vector<QPoint> FrameOutline(const TCustomScaler& scaler, double cx, double cy, double w, double h,
                                            double angle, uint8_t cornerStyle, double radius);

    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    void ExportGeometry(TMyMemIniFile& ini, const QString& section) const override;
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
    void PaintClipped(TScaleCanvas& canvas) override;
    void ApplyDataRecord(const TDataRecordSource& source) override;

protected:
    void DescribeFields(QJsonObject& o) const override;
    // The frame: fill, then the pen along the outline; the pen width goes back to 1.
    void DrawShape(TScaleCanvas& canvas, int minPenWidth) const override;
    // Draws frame and text; in the editor an invisible frame shows as a grey dotted line.
    virtual void DrawContent(TScaleCanvas& canvas, bool editor, int minPenWidth);
    // The text has changed: the drawers take it.
    virtual void LoadDrawers();
    // The record fields of the rich-text level, after the rectangle fields.
    void WriteRTFFields(TFigureStream& stream) const;
    void ReadRTFFields(TFigureStream& stream);
    // Applies a change to the whole text and reads the first character's attributes back.
    void ChangeWholeText(const TRTFAttributeChange& change);
    // Whether the pen draws nothing.
    bool PenClear() const;
    // Whether a device point of the view lies within 5 units of an edge of the unturned box once
    // turned back by the figure's angle (the left and top edges one unit further out); the point
    // turned back goes to unturned. Both rich-text figures are picked by their frame first.
    bool HitsFrameEdge(const TScaleCanvas& view, const QPoint& point, QPoint& unturned) const;
    // Puts the design's label variables ("{lfdNr}", "{Datum}" ...) into the drawer's words.
    void ExpandLabelVariables(TRTFBasicDrawer& drawer) const;
    void DrawOverflowMark(TScaleCanvas& canvas) const;

    QString rtf_;
    std::unique_ptr<TRTFDrawer> display_;
    std::unique_ptr<TRTFDrawer> data_;
    uint8_t cornerStyle_ = CornerSquare;
    float cornerRadius_ = 2.0f;
    uint8_t hAlign_ = 1;
    uint8_t vAlign_ = 1;
    TRTFProperty charProperty_;
    QRectF textBounds_;
    bool overflowed_ = false;
};
