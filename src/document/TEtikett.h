#pragma once

#include "platform/TRect.h"
#include "platform/TRegion.h"
#include "render/TMMRgnList.h"
#include "render/TWasserzeichen.h"
#include "render/stock/StockCatalogue.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TCanvas;
class TCustomScaler;
class TScaleCanvas;
class TValueStream;

// The label stock a document is designed for: the page, the size of one label, the grid of labels
// on the page, the stock's name and description, and the special kind of stock the names select
// (CD labels with rings, CD inserts, folding cards). Millimetres; the page is described upright.
class TEtikett {
public:
    // The most labels one page holds; the stock dialog accepts no more.
    static constexpr int64_t MaxLabelsPerPage = 1024;
    // KindFlags bits.
    enum : uint8_t {
        FixedOrientation = StockKind::FixedOrientation,
        MayShowTurned = StockKind::MayShowTurned,
        MayShowReverse = StockKind::MayShowReverse
    };

    TEtikett();
    TEtikett(const TEtikett&) = delete;
    TEtikett& operator=(const TEtikett&) = delete;

    void SetDefaults();
    void Assign(const TEtikett& other);
    // Same page, label size, grid and names; orientation and display flags are not compared.
    bool SameStock(const TEtikett& other) const;

    // The stored name and description: they identify the stock in files and select its kind.
    const QString& Name() const { return name_; }
    const QString& Description() const { return description_; }
    // The name and description as the user reads them, in the current language.
    QString ShownName() const;
    QString ShownDescription() const;
    float LabelWidth() const { return labelWidth_; }
    float LabelHeight() const { return labelHeight_; }
    float MarginLeft() const { return marginLeft_; }
    float MarginTop() const { return marginTop_; }
    float GapX() const { return gapX_; }
    float GapY() const { return gapY_; }
    int32_t CountX() const { return countX_; }
    int32_t CountY() const { return countY_; }
    // The label cells on one page, columns × rows.
    int64_t CellCount() const { return CellCount(countX_, countY_); }
    static int64_t CellCount(int32_t columns, int32_t rows) { return int64_t(columns) * rows; }
    uint8_t Landscape() const { return landscape_; }
    uint8_t Reserved() const { return reserved_; }
    float CornerRadius() const { return cornerRadius_; }
    bool ShowReverse() const { return showReverse_; }
    bool ShowTurned() const { return showTurned_; }
    float PageWidth() const { return pageWidth_; }
    float PageHeight() const { return pageHeight_; }
    const QString& CutMarks() const { return cutMarks_; }
    uint8_t KindFlags() const { return kindFlags_; }
    // The special stock kind resolved from the names ("VM-7101"), or "none".
    const QString& BackgroundKind() const { return backgroundKind_; }
    const TMMRgnList& Areas() const { return areas_; }

    // Changing a name resolves the kind again (KindFlags, Areas).
    void SetName(const QString& name);
    void SetDescription(const QString& description);
    void SetLabelWidth(float v) { labelWidth_ = v; }
    void SetLabelHeight(float v) { labelHeight_ = v; }
    void SetMarginLeft(float v) { marginLeft_ = v; }
    void SetMarginTop(float v) { marginTop_ = v; }
    void SetGapX(float v) { gapX_ = v; }
    void SetGapY(float v) { gapY_ = v; }
    void SetCountX(int32_t v) { countX_ = v; }
    void SetCountY(int32_t v) { countY_ = v; }
    // Stock of fixed orientation keeps 0.
    void SetLandscape(uint8_t v);
    void SetReserved(uint8_t v) { reserved_ = v; }
    void SetCornerRadius(float v) { cornerRadius_ = v; }
    // Kept false unless the stock's kind allows it.
    void SetShowReverse(bool v);
    void SetShowTurned(bool v);
    void SetPageWidth(float v) { pageWidth_ = v; }
    void SetPageHeight(float v) { pageHeight_ = v; }
    void SetCutMarks(const QString& v) { cutMarks_ = v; }

    // The file record (both layouts on reading, the current one on writing).
    void WriteToFiler(TValueStream& stream) const;
    void ReadFromFiler(TValueStream& stream);

    // One settings value: a comma-separated list of the 14 numbers and names of the stock.
    void SaveToSettings(const QString& section, const QString& key) const;
    // Applies the defaults and returns false when the value is missing or damaged.
    bool LoadFromSettings(const QString& section, const QString& key);
    QString SettingsText() const;
    bool FromSettingsText(const QString& text);

    // "Name (w x hmm)" with the shown name and the label's size as shown.
    QString DescriptionText() const;
    // The part of the name before its first blank; empty when there is none.
    QString ArticleNumber() const;

    // The sizes as shown: a landscape sheet exchanges width and height.
    QSizeF ShownLabelSize() const;
    QSizeF ShownPageSize() const;
    // The rectangle of cell (column, row) on the page as shown.
    QRectF CellRect(int column, int row) const;

    // Recomputes the kind, KindFlags and Areas from the names (and, for the rings, ShowTurned).
    void UpdateKind();

    // The label-background object that knows the stock's shape.
    const TWasserzeichen& Background() const { return background_; }
    // The colour of the label's shadow: the label colour, a little darker and less saturated.
    static QColor ShadowColor();

    // The device rectangle of one label as shown, from (0, 0).
    TRect LabelRect(const TCustomScaler& scaler) const;
    // The label's shadow (when asked), fill and outline in LabelRect.
    void DrawBackground(TScaleCanvas& canvas, bool shadow) const;
    // Only the outline; drawn again after the figures so that it stays visible.
    void DrawOutline(TScaleCanvas& canvas) const;
    // The device region of the label's shape in LabelRect; none means no clipping.
    std::optional<TRegion> OutlineRegion(const TScaleCanvas& canvas) const;
    // One label's fill and outline in a device rectangle.
    void DrawCellBackground(TCanvas& canvas, const TRect& rect) const;
    // The page and every label cell on it, row by row (at most MaxLabelsPerPage cells, so that
    // the counts of a damaged file cannot stall drawing).
    void DrawSheet(TScaleCanvas& canvas) const;
    // Replaces the regions by one device region for every clipping area, grown by its margin.
    void BuildClipRegions(const TCustomScaler& scaler, std::vector<TRegion>& regions) const;
    // The dotted cut lines named by CutMarks.
    void DrawCutMarks(TScaleCanvas& canvas) const;

private:
    void BuildAreas();
    // Hands the current size and display state to the background object before it draws.
    void PrepareBackground() const;
    QString SuffixText() const;
    void ApplySuffix(const QString& suffix);

    QString name_, description_;
    float labelWidth_ = 210, labelHeight_ = 297;
    float marginLeft_ = 0, marginTop_ = 0, gapX_ = 0, gapY_ = 0;
    int32_t countX_ = 1, countY_ = 1;
    uint8_t landscape_ = 0, reserved_ = 0;
    float cornerRadius_ = 0;
    bool showReverse_ = false, showTurned_ = false;
    float pageWidth_ = 210, pageHeight_ = 297;
    QString cutMarks_;
    // name=value pairs of the description suffix that this version does not know, kept as read
    QStringList otherSuffixPairs_;
    uint8_t kindFlags_ = 0;
    QString backgroundKind_;
    TMMRgnList areas_;
    // Its display state (and the plain shape) is copied in before every drawing call.
    mutable TWasserzeichen background_;
};
