/*
 * Builds the token list for a rich text label. The RTF interpreter calls the sink methods below
 * while reading, and they append words, breaks, paragraph ends, alignment marks and field tokens,
 * each stamped with its font. Loading ends by trimming trailing paragraph ends and measuring every
 * token in millimetres at the fixed measuring resolution. Later passes rewrite the list in place:
 * ResolveFields swaps field tokens for their record values, and ExpandVariables rebuilds the shown
 * tokens from a kept copy of the text as written, measuring again after a change.
 */
#include "richtext/TRTFBasicDrawer.h"

#include "richtext/RTFCharsets.h"
#include "richtext/TRTFFontMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMMPerInch = 25.4;

} // namespace

TRTFBasicDrawer::TRTFBasicDrawer(bool characterMode) : characterMode_(characterMode) {}

TRTFBasicDrawer::~TRTFBasicDrawer() = default;

void TRTFBasicDrawer::Clear() {
    tokens_.clear();
    // Dropping the copy as written and its known flag makes the next ExpandVariables snapshot the
    // new tokens instead of restoring old text.
    written_.reset();
    writtenKnown_ = false;
}

void TRTFBasicDrawer::LoadRTF(const QString& rtf) {
    rtf_ = rtf;
    // Clear is virtual, so a derived drawer also drops its own state here before reading starts.
    Clear();
    RTFInterpreter::Options options;
    options.substituteMissingFonts = true;
    RTFInterpreter reader(*this, options);
    try {
        reader.Read(StoredRTFBytes(rtf));
    } catch (...) {
        // On a parse failure the tokens read so far are still trimmed and measured before the
        // exception goes on, so the drawer holds the partial text.
        FinishLoad();
        throw;
    }
    FinishLoad();
}

void TRTFBasicDrawer::FinishLoad() {
    // Only trailing paragraph ends are dropped; paragraph ends inside the text stay and keep their
    // empty lines.
    while (!tokens_.empty() && tokens_.back().Kind == TRTFToken::ParEnd)
        tokens_.pop_back();
    Measure(kMeasuringDpi);
}

// --- what the reader hands over

TRTFBasicDrawer::FontState TRTFBasicDrawer::StateOf(const RTFFont& font) {
    FontState state;
    state.Name = font.Name;
    // Sizes are whole points because the division truncates: 21 half-points become 10 points.
    state.Size = font.HalfPoints / 2;
    state.Style = font.Style;
    state.Color = font.Color;
    state.Charset = font.Charset;
    return state;
}

void TRTFBasicDrawer::Text(const QString& text, const RTFFont& font) {
    // One kind of blank: a tab is drawn as a space.
    QString drawn = text;
    drawn.replace(u'\t', u' ');
    AddText(tokens_, drawn, StateOf(font));
}

void TRTFBasicDrawer::LineBreak(const RTFFont& font) {
    // A line break and a paragraph end become the same token, so both end the line in the same
    // way.
    AddMark(TRTFToken::ParEnd, font);
}

void TRTFBasicDrawer::ParagraphEnd(const RTFFont& font) {
    AddMark(TRTFToken::ParEnd, font);
}

void TRTFBasicDrawer::Alignment(int alignment, const RTFFont& font) {
    AddMark(TRTFToken::AlignChange, font, uint8_t(alignment));
}

void TRTFBasicDrawer::Field(const QString& name, const RTFFont& font) {
    AddMark(TRTFToken::Field, font);
    // The name is kept for the data lookup, while the text shows the placeholder until
    // ResolveFields replaces it; a field Name shows as <Name>.
    tokens_.back().FieldName = name;
    tokens_.back().Text = u'<' + name + u'>';
}

void TRTFBasicDrawer::AddMark(uint8_t kind, const RTFFont& font, uint8_t alignment) {
    TRTFToken token;
    token.Kind = kind;
    token.Alignment = alignment;
    // Marks carry the font at the reader's position, so an empty paragraph still gets a height
    // when measured.
    StateOf(font).ApplyTo(token);
    tokens_.push_back(std::move(token));
}

// --- tokens from text

void TRTFBasicDrawer::AddText(std::vector<TRTFToken>& out, const QString& text, const FontState& font) const {
    auto add = [&](uint8_t kind, const QString& piece) {
        TRTFToken token;
        token.Kind = kind;
        token.Text = piece;
        font.ApplyTo(token);
        out.push_back(std::move(token));
    };
    // A piece breaks after each hyphen without a visible space.
    auto addPiece = [&](QString piece) {
        // A lone space becomes a Break that keeps its space text, and so its measured width.
        if (piece == QLatin1String(" ")) {
            add(TRTFToken::Break, piece);
            return;
        }
        // Each hyphen ends a word and is followed by an empty Break: "well-known" gives Word
        // "well-", Break "", Word "known"; a trailing hyphen leaves no empty word after its break.
        for (qsizetype hyphen = piece.indexOf(u'-'); hyphen >= 0; hyphen = piece.indexOf(u'-')) {
            add(TRTFToken::Word, piece.left(hyphen + 1));
            add(TRTFToken::Break, QString());
            piece = piece.mid(hyphen + 1);
        }
        if (!piece.isEmpty()) add(TRTFToken::Word, piece);
    };

    // In character mode every character is its own piece, so a line can break between any two
    // characters; a hyphen still gets its empty break.
    if (characterMode_) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character beyond the basic plane stays one piece.
            const qsizetype n =
                text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            addPiece(text.mid(i, n));
            i += n - 1;
        }
        return;
    }
    qsizetype start = 0;
    // The loop runs one past the end so the last word is flushed; each space becomes its own
    // Break, so "ab  c" gives Word "ab", two Breaks and Word "c".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ') continue;
        if (i > start) addPiece(text.mid(start, i - start));
        if (i < text.size()) addPiece(QStringLiteral(" "));
        start = i + 1;
    }
}

// --- measuring

void TRTFBasicDrawer::MeasureToken(TRTFToken& token, int dpi, bool ascentWithLeading) {
    // Metrics come per font name and style; the point size only scales them.
    const TRTFFontMetrics& m = TRTFFontMetrics::Get(token.FontName, token.Style);
    // Units at the measuring resolution, kept to thousandths so that sums of advances do not pick
    // up the noise of the scaling.
    const double em = double(token.FontSize) * dpi / 72.0 / TRTFFontMetrics::kEmPixels;
    auto mm = [&](double units) { return float(std::nearbyint(units * em * 1000) / 1000 * kMMPerInch / dpi); };
    token.Height = mm(m.Height() + m.ExternalLeading);
    token.Ascent = mm(m.Ascent + (ascentWithLeading ? m.ExternalLeading : 0));
    // Cleared first so that measuring again does not append to old positions.
    token.CharPos.clear();
    switch (token.Kind) {
    case TRTFToken::ParEnd:
    case TRTFToken::AlignChange:
        token.Width = 0;
        return;
    case TRTFToken::Word:
    case TRTFToken::Field: {
        // CharPos holds the end of each character measured from the token's start, so its last
        // entry equals Width; drawing takes advances and cut points from it.
        token.CharPos.reserve(size_t(token.Text.size()));
        double x = 0;
        for (int i = 0; i < token.Text.size(); ++i) {
            x += m.Advance(token.Text, i);
            token.CharPos.push_back(mm(x));
        }
        token.Width = mm(x);
        return;
    }
    // Breaks need only a width and get no character positions.
    default: {
        double x = 0;
        for (int i = 0; i < token.Text.size(); ++i)
            x += m.Advance(token.Text, i);
        token.Width = mm(x);
        return;
    }
    }
}

void TRTFBasicDrawer::Measure(int dpi) {
    // A resolution of zero or less falls back to the measuring resolution.
    if (dpi <= 0) dpi = kMeasuringDpi;
    for (TRTFToken& token : tokens_)
        MeasureToken(token, dpi, false);
}

// --- label variables

bool TRTFBasicDrawer::ExpandVariables(const std::function<QString(const QString&)>& expand) {
    if (!expand) return false;
    // The copy as written is taken once per token list and only when some word holds a brace, so
    // text without placeholders is never copied or rebuilt.
    if (!writtenKnown_) {
        writtenKnown_ = true;
        written_.reset();
        for (const TRTFToken& token : tokens_)
            if (token.Kind == TRTFToken::Word && token.Text.contains(u'{')) {
                written_ = tokens_;
                break;
            }
    }
    if (!written_) return false;
    const auto sameFont = [](const TRTFToken& a, const TRTFToken& b) {
        return a.FontName == b.FontName && a.FontSize == b.FontSize && a.Style == b.Style && a.Color == b.Color &&
               a.Charset == b.Charset;
    };
    const std::vector<TRTFToken>& written = *written_;
    std::vector<TRTFToken> shown;
    shown.reserve(written.size());
    // A run joins consecutive words of one font; any other token, such as a space's break, ends a
    // run and passes on alone.
    for (size_t i = 0; i < written.size();) {
        size_t end = i + 1;
        if (written[i].Kind == TRTFToken::Word)
            while (end < written.size() && written[end].Kind == TRTFToken::Word && sameFont(written[end], written[i]))
                ++end;
        QString text;
        for (size_t k = i; k < end; ++k)
            text += written[k].Text;
        // Only a run holding a brace goes through the expansion; any other run keeps its text.
        const QString value = written[i].Kind == TRTFToken::Word && text.contains(u'{') ? expand(text) : text;
        // An unchanged run copies its tokens as written; a changed value is split again in the
        // font of the run's first token.
        if (value == text) {
            shown.insert(shown.end(), written.begin() + qsizetype(i), written.begin() + qsizetype(end));
        } else {
            AddText(shown, value, FontState::Of(written[i]));
        }
        i = end;
    }
    // Comparing texts with the current tokens keeps repeated calls with the same values from
    // measuring again or reporting a change.
    const bool changed = shown.size() != tokens_.size() ||
                         !std::equal(shown.begin(), shown.end(), tokens_.begin(),
                                     [](const TRTFToken& a, const TRTFToken& b) { return a.Text == b.Text; });
    if (!changed) return false;
    tokens_ = std::move(shown);
    Measure(kMeasuringDpi);
    TokensChanged();
    return true;
}

// --- data fields

void TRTFBasicDrawer::ResolveFields(const FieldLookup& lookup) {
    if (!lookup) return;
    std::vector<TRTFToken> resolved;
    resolved.reserve(tokens_.size());
    for (TRTFToken& token : tokens_) {
        if (token.Kind != TRTFToken::Field) {
            resolved.push_back(std::move(token));
            continue;
        }
        QString value;
        // A field the dataset lacks stays a field token with empty text, so it takes no width and
        // a later ResolveFields looks it up again.
        if (!lookup(token.FieldName, value)) {
            token.Text.clear();
            resolved.push_back(std::move(token));
            continue;
        }
        const FontState font = FontState::Of(token);
        // A value fills one run of text: its line ends and tabs become spaces.
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(u'\r', u' ');
        value.replace(u'\n', u' ');
        value.replace(u'\t', u' ');
        AddText(resolved, value, font);
    }
    tokens_ = std::move(resolved);
    // Merged values may bring new braces, so the copy as written is forgotten and the next
    // expansion snapshots the merged text.
    written_.reset();
    writtenKnown_ = false;
    Measure(kMeasuringDpi);
}
