#pragma once

#include "figures/TRechteck.h"
#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"

#include <QString>

// The contour list a symbol adds to the rectangle record (raw, without a tag), shared by the full
// figure and the thumbnail reader. Damaged counts raise EStreamError; values that are not numbers
// become 0.
struct TCharSymbolRecord {
    TKonturList Contours;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// One character of a symbol font turned into outlines in the unit square, filled and stroked like
// a shape inside the turned box.
class TCharSymbol : public TRechteck {
public:
    explicit TCharSymbol(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 21;
    static constexpr const char* kClassName = "TCharSymbol";
    static constexpr uint8_t kKind = KindCharSymbol;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    const TKonturList& Contours() const { return contours_; }
    void SetContours(const TKonturList& contours);
    // Builds the contours from a character of a font (288 points), applies the aspect rule; false
    // when the character has no outline (the crossed square is then used).
    bool SetSymbol(const QString& fontName, char32_t code);
    // The symbol dialog; true when confirmed.
    bool ChooseSymbol();
    // The unit square's outline and both diagonals.
    static TKonturList CrossedSquare();
    // Replaces every cubic curve by quadratic ones (each half of it by one), as symbol records
    // store only moves, lines and quadratic curves.
    static void MakeQuadratic(TKonturList& contours);

    void TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) override;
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
    void DrawOutline(TScaleCanvas& canvas) override;
    void PaintClipped(TScaleCanvas& canvas) override;

    // The contours placed on the canvas and flattened (cached for the last placement).
    const TPolyPolygonData& Polygons(const TCustomScaler& scaler) const;

protected:
    void DescribeFields(QJsonObject& o) const override;
    void DrawShape(TScaleCanvas& canvas, int minPenWidth) const override;

private:
    TKonturList contours_;
    mutable TPolyPolygonData polygons_;
    // The device placement (centre, size, angle) the cache was made for.
    struct Placement {
        float CenterX = 0, CenterY = 0, Width = 0, Height = 0, Angle = 0;
        bool operator==(const Placement&) const = default;
    };
    mutable Placement placed_;
    mutable bool cached_ = false;
};
