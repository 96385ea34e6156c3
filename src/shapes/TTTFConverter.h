#pragma once

#include "platform/TCanvas.h"

#include <QPoint>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

class TKonturList;
struct FT_Outline_;

// Turns text into glyph outlines: the font is matched through fontconfig and its outlines are
// read with FreeType, unhinted, in pixels of a 96 dpi measuring device, y growing downward.
// Quadratic (TrueType) and cubic (CFF) outlines both come through as they are.
class TTTFConverter {
public:
    enum Alignment : uint8_t { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
    // Convert measures and converts at this size, whatever the font's height.
    static constexpr int kConvertPoints = 288;
    static constexpr int kMeasuringDpi = 96;

    TTTFConverter();
    ~TTTFConverter();
    TTTFConverter(const TTTFConverter&) = delete;
    TTTFConverter& operator=(const TTTFConverter&) = delete;

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }
    uint8_t GetAlignment() const { return alignment_; }
    void SetAlignment(uint8_t code) { alignment_ = code; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float factor) { lineSpacing_ = factor; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }

    // Replaces the contours with the outlines of the lines, laid out and normalised into the
    // unit square. Horizontally the box spans the widest line's advance and the first baseline.
    void Convert(TKonturList& contours, const QStringList& lines);
    // Replaces the contours with one glyph's outline at the font's own height, its origin at
    // (0, 0), neither laid out nor normalised.
    void ConvertChar(TKonturList& contours, char32_t character);

    // Appends the outline of the character at the pen position; nothing for a character without
    // one. Only while a conversion has the font open; otherwise raises "DC ist ungültig".
    void AddGlyph(char32_t character, TKonturList& contours);
    // Appends a glyph outline (FreeType's, 26.6 pixels, y upward) placed at pen, y downward: points
    // rounded to whole pixels (halves up, in place), the on-curve points implied between two
    // quadratic controls at their midpoint truncated toward zero, each contour closed by a line
    // unless it ends at its start, empty contours dropped.
    static void AddOutline(FT_Outline_& outline, QPoint pen, TKonturList& contours);
    QPoint PenPos() const { return pen_; }

private:
    struct Measure;
    // The advance of the character and the height of a line, whole pixels.
    int CharWidth(char32_t character) const;
    int TextWidth(const std::u32string& text) const;
    int LineHeight() const;
    void LayOutHorizontal(TKonturList& contours, const QStringList& lines);
    void LayOutVertical(TKonturList& contours, const QStringList& lines);

    TFont font_;
    QPoint pen_;
    uint8_t alignment_ = AlignLeft;
    float lineSpacing_ = 1.0f;
    bool vertical_ = false;
    // The open font; only during a conversion.
    std::unique_ptr<Measure> dc_;
};
