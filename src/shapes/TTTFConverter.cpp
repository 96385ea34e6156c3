/*
 * Turns text into contours through fontconfig and FreeType. Convert or ConvertChar opens a Measure
 * for the font, sizes it and places glyphs one by one at pen_. CharWidth, LineHeight and AddGlyph
 * read that Measure through dc_, which exists only during those calls. Each outline is rounded to
 * whole pixels and walked by OutlineWalk into contours with y flipped to grow downward. The layout
 * routines then normalise the result into the unit square.
 */
#include "shapes/TTTFConverter.h"

#include "platform/AppError.h"
#include "platform/Rounding.h"
#include "shapes/TKonturList.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <QHash>
#include <algorithm>
#include <optional>

namespace {
// 26.6 to whole pixels, halves up.
FT_Pos RoundPixels(FT_Pos v) {
    // Example: 95 gives 127 >> 6 = 1, 96 (1.5 px) gives 2, and -96 gives -64 >> 6 = -1, so halves
    // go toward positive infinity.
    return (v + 32) >> 6;
}

// Walks one glyph outline into contours, one per outline contour.
struct OutlineWalk {
    // list receives the contours and pen offsets every point. contour stays null until the first
    // move. current and start are the contour's current and first points in pixels.
    TKonturList* list;
    QPoint pen;
    TKontur* contour = nullptr;
    QPoint current, start;

    // Outline points arrive rounded to whole pixels; the implied on-curve points between two
    // conic controls are their midpoints, and dividing by 64 truncates those toward zero.
    QPoint Place(const FT_Vector* v) const { return QPoint(int(v->x / 64) + pen.x(), -int(v->y / 64) + pen.y()); }
    // A contour gets its move only when its first drawing step arrives. A move followed by nothing
    // therefore leaves an empty contour, which AddOutline removes.
    void StartIfEmpty() {
        if (contour->Count() == 0) contour->MoveTo(current.x(), current.y());
    }
    void Close() {
        // The closing line is added only when the last point differs from the start; before the
        // first move there is no contour to close.
        if (contour && current != start) {
            StartIfEmpty();
            contour->LineTo(start.x(), start.y());
            current = start;
        }
    }

    static int MoveTo(const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWalk*>(user);
        w->Close();
        // The reference from Add stays valid while later contours are added, because the list
        // holds each contour through its own pointer.
        w->contour = &w->list->Add();
        w->current = w->start = w->Place(to);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWalk*>(user);
        const QPoint p = w->Place(to);
        // A line whose end rounds onto the current point is dropped.
        if (p == w->current) return 0;
        w->StartIfEmpty();
        w->contour->LineTo(p.x(), p.y());
        w->current = p;
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWalk*>(user);
        const QPoint c = w->Place(control), p = w->Place(to);
        w->StartIfEmpty();
        w->contour->QuadTo(c.x(), c.y(), p.x(), p.y());
        w->current = p;
        return 0;
    }
    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
        auto* w = static_cast<OutlineWalk*>(user);
        const QPoint c1 = w->Place(control1), c2 = w->Place(control2), p = w->Place(to);
        w->StartIfEmpty();
        w->contour->CubicTo(c1.x(), c1.y(), c2.x(), c2.y(), p.x(), p.y());
        w->current = p;
        return 0;
    }
};

// Shift 0 and delta 0 pass the coordinates to the callbacks unchanged.
const FT_Outline_Funcs kOutlineFuncs = {
    &OutlineWalk::MoveTo, &OutlineWalk::LineTo, &OutlineWalk::ConicTo, &OutlineWalk::CubicTo, 0, 0};
} // namespace

// The open font: FreeType's face of the file fontconfig chose, sized.
struct TTTFConverter::Measure {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool symbolMap = false; // a symbol font's charmap: codes also at U+F000 + byte
    bool embolden = false;  // fontconfig found no bold face and asks to make one
    // fontconfig's slant for a face without an italic one; none when the face has its own.
    std::optional<FT_Matrix> shape;
    // Advance widths per character in pixels for the current size; the field is mutable so the
    // const CharWidth can fill it.
    mutable QHash<char32_t, int> widths;

    Measure(const TFont& font) {
        FcPattern* pattern = FcPatternCreate();
        // Qt names a family that several foundries make "Family [Foundry]"; fontconfig knows the family.
        QString name = font.Name;
        if (name.endsWith(u']') && name.contains(QLatin1String(" [")))
            name.truncate(name.lastIndexOf(QLatin1String(" [")));
        const QByteArray family = name.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, font.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        QByteArray file;
        int index = 0;
        if (match) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = QByteArray(reinterpret_cast<const char*>(path));
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcBool bold = FcFalse;
            if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &bold) == FcResultMatch) embolden = bold;
            FcMatrix* m = nullptr;
            // FcMatrix holds doubles; multiplying by 65536 gives FreeType's 16.16 fixed point, so
            // 1.0 becomes 65536.
            if (FcPatternGetMatrix(match, FC_MATRIX, 0, &m) == FcResultMatch && m)
                shape = FT_Matrix{FT_Fixed(m->xx * 65536), FT_Fixed(m->xy * 65536), FT_Fixed(m->yx * 65536),
                                  FT_Fixed(m->yy * 65536)};
            FcPatternDestroy(match);
        }
        if (file.isEmpty() || FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, file.constData(), index, &face) != 0)
            Fail(font);
        // A symbol font keeps its codes in its own charmap; asking for it by a symbol charset
        // makes byte codes reach its glyphs.
        const bool wantSymbol = font.Charset == TFont::SymbolCharset;
        // With a symbol charset the symbol charmap is tried first. Otherwise, or when that fails,
        // Unicode is tried, and a face without Unicode falls back to its symbol charmap if it has
        // one.
        if (wantSymbol && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
            symbolMap = true;
        else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
            symbolMap = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    }
    ~Measure() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // A throwing constructor skips the destructor, so Fail releases the face and library itself.
    [[noreturn]] void Fail(const TFont& font) {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        face = nullptr;
        library = nullptr;
        throw AppError(QStringLiteral("Font \"%1\" not available").arg(font.Name));
    }

    // em height in pixels when negative, cell height (ascent + descent) when positive, 0 the size
    // Convert uses.
    void SetHeight(int height) {
        widths.clear();
        if (height == 0) height = -RoundHalfEven(TTTFConverter::kConvertPoints * kMeasuringDpi / 72.0); // the default
        if (height < 0) {
            // A negative height is the em size in pixels, capped at 65536.
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::min(-height, 1 << 16)));
            return;
        }
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        // A positive height is the real cell height in 26.6 units, clamped to 1 to 65536 pixels.
        request.height = FT_Long(std::clamp(height, 1, 1 << 16)) * 64;
        FT_Request_Size(face, &request);
    }

    FT_UInt GlyphIndex(char32_t c) const {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // When a symbol charmap is in use, a code not found directly is retried in the other
        // range: 0x41 as 0xF041, and 0xF041 as 0x41.
        if (index == 0 && symbolMap) {
            if (c < 0x100)
                index = FT_Get_Char_Index(face, 0xF000 + c);
            else if (c >= 0xF000 && c <= 0xF0FF)
                index = FT_Get_Char_Index(face, c - 0xF000);
        }
        return index;
    }

    bool Load(char32_t c) const {
        const FT_UInt index = GlyphIndex(c);
        // Without hinting or bitmaps the glyph comes back as a scalable outline in 26.6 units,
        // which the slant and emboldening below change in place.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
        FT_Outline& outline = face->glyph->outline;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        if (shape) FT_Outline_Transform(&outline, &*shape);
        // The strength is the em size in 26.6 pixels divided by 24.
        if (embolden) FT_Outline_Embolden(&outline, FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
        return true;
    }
};

TTTFConverter::TTTFConverter() {
    font_.Height = 288;
}

TTTFConverter::~TTTFConverter() = default;

void TTTFConverter::AddGlyph(char32_t character, TKonturList& contours) {
    if (!dc_) throw AppError(QStringLiteral("DC ist ungültig"));
    // Missing glyphs (index 0) and empty ones (space) have no outline.
    if (dc_->GlyphIndex(character) == 0 || !dc_->Load(character)) return;
    AddOutline(dc_->face->glyph->outline, pen_, contours);
}

void TTTFConverter::AddOutline(FT_Outline_& outline, QPoint pen, TKonturList& contours) {
    if (outline.n_points <= 0) return;
    for (int i = 0; i < outline.n_points; ++i) {
        // Every point, conic controls included, is snapped to a multiple of 64, so Place divides
        // exactly except at implied midpoints.
        outline.points[i].x = RoundPixels(outline.points[i].x) * 64;
        outline.points[i].y = RoundPixels(outline.points[i].y) * 64;
    }
    // first marks where this glyph's contours begin, so a failed walk removes only them.
    const int first = contours.Count();
    OutlineWalk walk{&contours, pen, nullptr, {}, {}};
    if (FT_Outline_Decompose(&outline, &kOutlineFuncs, &walk) != 0) {
        while (contours.Count() > first)
            contours.DeleteLast();
        return;
    }
    walk.Close();
    // The loop runs backwards, so deleting leaves the indices still to visit valid.
    for (int i = contours.Count() - 1; i >= first; --i)
        if (contours.Items(i).Count() == 0) contours.Delete(i);
}

int TTTFConverter::CharWidth(char32_t character) const {
    auto it = dc_->widths.constFind(character);
    if (it != dc_->widths.constEnd()) return *it;
    int width = 0;
    if (FT_Load_Glyph(dc_->face, dc_->GlyphIndex(character), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        width = int(RoundPixels(dc_->face->glyph->advance.x));
    // A width of 0 from a failed load is cached like any other.
    dc_->widths.insert(character, width);
    return width;
}

int TTTFConverter::TextWidth(const std::u32string& text) const {
    int width = 0;
    for (char32_t c : text)
        width += CharWidth(c);
    return width;
}

int TTTFConverter::LineHeight() const {
    const FT_Face face = dc_->face;
    // The cell height the font declares for its lines, as the measuring device reports it.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. The Windows ascent and descent, in
    // font units, are scaled to 26.6 pixels and rounded.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return int(RoundPixels(FT_MulFix(FT_Long(os2->usWinAscent) + os2->usWinDescent, face->size->metrics.y_scale)));
    return int(RoundPixels(face->size->metrics.ascender - face->size->metrics.descender));
}

void TTTFConverter::Convert(TKonturList& contours, const QStringList& lines) {
    contours.Clear();
    // The font is copied, so the measuring resolution and size do not change font_.
    TFont font = font_;
    font.PixelsPerInch = kMeasuringDpi;
    font.SetSize(kConvertPoints);
    dc_ = std::make_unique<Measure>(font);
    try {
        dc_->SetHeight(font.Height);
        if (vertical_)
            LayOutVertical(contours, lines);
        else
            LayOutHorizontal(contours, lines);
    } catch (...) {
        // dc_ is dropped before the exception passes on, so no Measure outlives the call.
        dc_.reset();
        throw;
    }
    dc_.reset();
}

void TTTFConverter::ConvertChar(TKonturList& contours, char32_t character) {
    // Unlike Convert, this uses font_ as it is and leaves the glyph in pixels at the origin, not
    // normalised.
    contours.Clear();
    dc_ = std::make_unique<Measure>(font_);
    dc_->SetHeight(font_.Height);
    pen_ = QPoint(0, 0);
    AddGlyph(character, contours);
    dc_.reset();
}

void TTTFConverter::LayOutHorizontal(TKonturList& contours, const QStringList& lines) {
    std::vector<std::u32string> texts;
    int widest = 0;
    const int height = LineHeight();
    for (const QString& line : lines) {
        texts.push_back(line.toStdU32String());
        widest = std::max(widest, TextWidth(texts.back()));
    }
    pen_ = QPoint(0, 0);
    for (const std::u32string& text : texts) {
        const int width = TextWidth(text);
        // Example: with widest 100 and width 60, a right-aligned line starts at 40 and a centred
        // one at 20.
        const int offset = alignment_ == AlignRight    ? widest - width
                           : alignment_ == AlignCenter ? (widest - width) / 2
                                                       : 0;
        pen_.setX(offset);
        int advance = 0;
        for (char32_t c : text) {
            AddGlyph(c, contours);
            // The pen moves by the same rounded widths that TextWidth sums, so a right-aligned
            // line ends exactly at widest.
            advance += CharWidth(c);
            pen_.setX(offset + advance);
        }
        // The line step is the cell height times lineSpacing_, e.g. 40 * 1.5 = 60 pixels.
        pen_.setY(pen_.y() + RoundHalfEven(double(height) * lineSpacing_));
    }
    // A stroke across the widest advance down to the first baseline, so that the normalised box
    // keeps leading and trailing spaces and the baseline.
    TKontur& frame = contours.Add();
    frame.MoveTo(0, 0);
    frame.LineTo(widest, 1);
    contours.Normalize();
    // The frame is needed only by Normalize. As the last contour added, it is exactly what
    // DeleteLast removes.
    contours.DeleteLast();
}

void TTTFConverter::LayOutVertical(TKonturList& contours, const QStringList& lines) {
    // The height of "Xy" is the cell height; columns and characters stand that far apart.
    const int h = LineHeight();
    pen_ = QPoint(0, 0);
    for (int k = 0; k < lines.size(); ++k) {
        const std::u32string text = lines[k].toStdU32String();
        pen_.setY(0);
        int a = 0;
        for (char32_t c : text)
            a = std::max(a, CharWidth(c));
        for (char32_t c : text) {
            const int w = CharWidth(c);
            // Example: with h = 40, column k = 2 starts at 80; with a = 30 and w = 20, centred
            // gives 85 and right-aligned gives 90.
            const int column = h * k;
            pen_.setX(alignment_ == AlignRight    ? a + column - w
                      : alignment_ == AlignCenter ? column + (a - w) / 2
                                                  : column);
            AddGlyph(c, contours);
            pen_.setY(pen_.y() + h);
        }
    }
    // No frame is added here, so the unit box is the glyphs' own extent.
    contours.Normalize();
}
