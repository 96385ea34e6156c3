#include "richtext/TRTFBasicDrawer.h"

#include "richtext/RTFCharsets.h"
#include "richtext/RTFControlWords.h"
#include "richtext/TRTFFontMetrics.h"
#include "richtext/TRTFParser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMMPerInch = 25.4;

// A field instruction names the field, either alone or as word processors write it:
// MERGEFIELD name, the name perhaps in quotes, followed by switches.
QString FieldNameOf(const QString& instruction) {
    QString text = instruction.trimmed();
    static const QLatin1String kMergeField("MERGEFIELD");
    if (text.startsWith(kMergeField, Qt::CaseInsensitive) &&
        (text.size() == kMergeField.size() || text.at(kMergeField.size()).isSpace())) {
        text = text.mid(kMergeField.size()).trimmed();
        if (text.startsWith(u'"')) {
            const qsizetype end = text.indexOf(u'"', 1);
            text = end < 0 ? text.mid(1) : text.mid(1, end - 1);
        } else {
            qsizetype end = 0;
            while (end < text.size() && !text.at(end).isSpace())
                ++end;
            text = text.left(end);
        }
    }
    return text.trimmed().left(TRTFBasicDrawer::kMaxFieldName);
}

} // namespace

TRTFBasicDrawer::TRTFBasicDrawer(bool characterMode) : characterMode_(characterMode) {}

TRTFBasicDrawer::~TRTFBasicDrawer() = default;

void TRTFBasicDrawer::Clear() {
    tokens_.clear();
    written_.reset();
    writtenKnown_ = false;
    fontTable_.clear();
    colorTable_.clear();
}

void TRTFBasicDrawer::LoadRTF(const QString& rtf) {
    rtf_ = rtf;
    Clear();
    font_ = FontState();
    destination_ = Body;
    destinationDepth_ = 0;
    entryColour_ = {};
    entryNumber_ = 0;
    entryCharset_ = 1;
    entryName_.clear();
    defaultFont_ = 0;
    ignoreDepth_ = 0;
    ignoring_ = false;
    starJustSeen_ = false;
    fieldInstNext_ = false;
    previousDepth_ = 0;
    saveStack_.clear();

    TRTFParser parser;
    parser.OnText = [this](TRTFParser& sender, const QString& text) { OnText(sender, text); };
    parser.OnControlWord = [this](TRTFParser& sender, const QString& word, bool hasParameter, int parameter) {
        OnControlWord(sender, word, hasParameter, parameter);
    };
    parser.OnGroup = [this](TRTFParser& sender) { OnGroup(sender); };
    const QByteArray bytes = StoredRTFBytes(rtf);
    try {
        parser.Parse(bytes);
    } catch (...) {
        FinishLoad();
        throw;
    }
    FinishLoad();
}

void TRTFBasicDrawer::FinishLoad() {
    saveStack_.clear();
    while (!tokens_.empty() && tokens_.back().Kind == TRTFToken::ParEnd)
        tokens_.pop_back();
    Measure(kMeasuringDpi);
}

// --- parser events

void TRTFBasicDrawer::OnGroup(TRTFParser& sender) {
    starJustSeen_ = false;
    const int depth = sender.Depth();
    if (ignoring_ && depth < ignoreDepth_) ignoring_ = false;
    if (destination_ != Body && depth < destinationDepth_) {
        destination_ = Body;
        fieldInstNext_ = false;
    }
    // An instruction group that ends without text names no field; the result is never a name.
    if (fieldInstNext_ && depth < fieldInstDepth_) fieldInstNext_ = false;
    if (depth > previousDepth_) {
        saveStack_.push_back(font_);
    } else if (depth < previousDepth_ && !saveStack_.empty()) {
        font_ = saveStack_.back();
        saveStack_.pop_back();
        sender.SetCharset(font_.Charset);
    }
    previousDepth_ = depth;
}

void TRTFBasicDrawer::OnText(TRTFParser&, const QString& text) {
    starJustSeen_ = false;
    if (ignoring_) return;
    switch (destination_) {
    case Body:
        AddText(tokens_, text, font_);
        break;
    case FontTable: {
        // A name may arrive in pieces (a nested group between them); ";" ends it.
        qsizetype from = 0;
        for (qsizetype end = text.indexOf(u';'); end >= 0; end = text.indexOf(u';', from)) {
            EnterFontName(entryName_ + text.mid(from, end - from));
            entryName_.clear();
            from = end + 1;
        }
        if (entryName_.size() < 1024) entryName_ += text.mid(from, 1024);
        break;
    }
    case ColorTable:
        for (QChar c : text) {
            if (c != u';') continue;
            if (int(colorTable_.size()) < kMaxColorTable)
                colorTable_.push_back(QColor(entryColour_.Red, entryColour_.Green, entryColour_.Blue));
            entryColour_ = {};
        }
        break;
    case FieldDest:
        if (fieldInstNext_) {
            fieldInstNext_ = false;
            const QString name = FieldNameOf(text);
            if (name.isEmpty()) break;
            TRTFToken token;
            token.Kind = TRTFToken::Field;
            token.FieldName = name;
            token.Text = u'<' + name + u'>';
            token.FontName = font_.Name;
            token.FontSize = font_.Size;
            token.Style = font_.Style;
            token.Color = font_.Color;
            token.Charset = font_.Charset;
            tokens_.push_back(std::move(token));
        }
        break;
    }
}

void TRTFBasicDrawer::EnterFontName(const QString& name) {
    if (int(fontTable_.size()) >= kMaxFontTable) return;
    const QString trimmed = name.trimmed();
    fontTable_.push_back({entryNumber_, RTFFontInstalled(trimmed) ? trimmed : QStringLiteral("Arial"), entryCharset_});
}

void TRTFBasicDrawer::OnControlWord(TRTFParser& sender, const QString& word, bool hasParameter, int parameter) {
    const bool afterStar = starJustSeen_;
    starJustSeen_ = false;
    const RTFWord meaning = LookupControlWord(word, RTFDialect::Drawer);
    if (ignoring_) {
        // "{\*\fldinst NAME}": the star marks the instruction as one older readers may skip, but
        // it is the field's name.
        if (afterStar && meaning == RTFWord::FieldInstruction && destination_ == FieldDest) {
            ignoring_ = false;
            fieldInstNext_ = true;
            fieldInstDepth_ = sender.Depth();
        }
        return;
    }
    if (meaning == RTFWord::Ignorable) {
        // Skip everything until the group that holds the star closes.
        ignoring_ = true;
        ignoreDepth_ = sender.Depth();
        starJustSeen_ = true;
        return;
    }
    switch (destination_) {
    case Body:
        BodyWord(sender, meaning, hasParameter, parameter);
        break;
    case FontTable:
        if (meaning == RTFWord::Font) {
            entryNumber_ = parameter;
            entryCharset_ = 1;
            entryName_.clear();
            sender.SetCharset(entryCharset_);
        } else if (meaning == RTFWord::FontCharset) {
            entryCharset_ = std::clamp(parameter, 0, 255);
            // Names of fonts for other scripts are written in their own character set.
            sender.SetCharset(entryCharset_);
        }
        break;
    case ColorTable:
        ApplyColourWord(entryColour_, meaning, parameter);
        break;
    case FieldDest:
        if (meaning == RTFWord::FieldInstruction) {
            fieldInstNext_ = true;
            fieldInstDepth_ = sender.Depth();
        }
        break;
    }
}

void TRTFBasicDrawer::BodyWord(TRTFParser& sender, RTFWord word, bool hasParameter, int parameter) {
    if (ApplyStyleWord(font_.Style, word, hasParameter, parameter)) return;
    if (const int alignment = AlignmentOfWord(word); alignment >= 0) {
        AddMark(TRTFToken::AlignChange, uint8_t(alignment));
        return;
    }
    switch (word) {
    case RTFWord::Font:
        font_.Name = FontName(parameter);
        font_.Charset = uint8_t(FontCharset(parameter));
        sender.SetCharset(font_.Charset);
        break;
    case RTFWord::FontSize:
        font_.Size = std::clamp(parameter / 2, 1, kMaxRtfFontSize);
        break;
    case RTFWord::Colour:
        font_.Color = TableColor(parameter);
        break;
    case RTFWord::Plain:
        Plain(sender);
        break;
    case RTFWord::ParagraphDefaults:
        Plain(sender);
        AddMark(TRTFToken::AlignChange, 0);
        break;
    case RTFWord::Paragraph:
    case RTFWord::LineBreak:
        AddMark(TRTFToken::ParEnd);
        break;
    case RTFWord::Tab:
        AddText(tokens_, QStringLiteral(" "), font_);
        break;
    case RTFWord::NonBreakingSpace:
        AddText(tokens_, QString(QChar(0x00A0)), font_);
        break;
    case RTFWord::FontTable:
        destination_ = FontTable;
        destinationDepth_ = sender.Depth();
        entryName_.clear();
        break;
    case RTFWord::ColourTable:
        destination_ = ColorTable;
        destinationDepth_ = sender.Depth();
        entryColour_ = {};
        break;
    case RTFWord::Field:
        destination_ = FieldDest;
        destinationDepth_ = sender.Depth();
        fieldInstNext_ = false;
        break;
    case RTFWord::DefaultFont:
        defaultFont_ = parameter;
        break;
    default:
        break;
    }
}

void TRTFBasicDrawer::Plain(TRTFParser& sender) {
    font_.Name = FontName(defaultFont_);
    font_.Charset = uint8_t(FontCharset(defaultFont_));
    font_.Style = 0;
    font_.Size = 10;
    font_.Color = TableColor(0);
    sender.SetCharset(font_.Charset);
}

void TRTFBasicDrawer::AddMark(uint8_t kind, uint8_t alignment) {
    TRTFToken token;
    token.Kind = kind;
    token.Alignment = alignment;
    token.FontName = font_.Name;
    token.FontSize = font_.Size;
    token.Style = font_.Style;
    token.Color = font_.Color;
    token.Charset = font_.Charset;
    tokens_.push_back(std::move(token));
}

const TRTFBasicDrawer::FontEntry* TRTFBasicDrawer::FindFont(int number) const {
    if (fontTable_.empty()) return nullptr;
    for (const FontEntry& entry : fontTable_)
        if (entry.Number == number) return &entry;
    return &fontTable_.front();
}

QString TRTFBasicDrawer::FontName(int number) const {
    const FontEntry* entry = FindFont(number);
    return entry ? entry->Name : QStringLiteral("Arial");
}

int TRTFBasicDrawer::FontCharset(int number) const {
    const FontEntry* entry = FindFont(number);
    return entry ? entry->Charset : 1;
}

QColor TRTFBasicDrawer::TableColor(int index) const {
    if (index < 0 || index >= int(colorTable_.size())) return QColor(Qt::black);
    return colorTable_[size_t(index)];
}

// --- tokens from text

void TRTFBasicDrawer::AddText(std::vector<TRTFToken>& out, const QString& text, const FontState& font) const {
    auto add = [&](uint8_t kind, const QString& piece) {
        TRTFToken token;
        token.Kind = kind;
        token.Text = piece;
        token.FontName = font.Name;
        token.FontSize = font.Size;
        token.Style = font.Style;
        token.Color = font.Color;
        token.Charset = font.Charset;
        out.push_back(std::move(token));
    };
    // A piece breaks after each hyphen without a visible space.
    auto addPiece = [&](QString piece) {
        if (piece == QLatin1String(" ")) {
            add(TRTFToken::Break, piece);
            return;
        }
        for (qsizetype hyphen = piece.indexOf(u'-'); hyphen >= 0; hyphen = piece.indexOf(u'-')) {
            add(TRTFToken::Word, piece.left(hyphen + 1));
            add(TRTFToken::Break, QString());
            piece = piece.mid(hyphen + 1);
        }
        if (!piece.isEmpty()) add(TRTFToken::Word, piece);
    };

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
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ') continue;
        if (i > start) addPiece(text.mid(start, i - start));
        if (i < text.size()) addPiece(QStringLiteral(" "));
        start = i + 1;
    }
}

// --- measuring

void TRTFBasicDrawer::MeasureToken(TRTFToken& token, int dpi, bool ascentWithLeading) {
    const TRTFFontMetrics& m = TRTFFontMetrics::Get(token.FontName, token.Style);
    // Units at the measuring resolution, kept to thousandths so that sums of advances do not pick
    // up the noise of the scaling.
    const double em = double(token.FontSize) * dpi / 72.0 / TRTFFontMetrics::kEmPixels;
    auto mm = [&](double units) { return float(std::nearbyint(units * em * 1000) / 1000 * kMMPerInch / dpi); };
    token.Height = mm(m.Height() + m.ExternalLeading);
    token.Ascent = mm(m.Ascent + (ascentWithLeading ? m.ExternalLeading : 0));
    token.CharPos.clear();
    switch (token.Kind) {
    case TRTFToken::ParEnd:
    case TRTFToken::AlignChange:
        token.Width = 0;
        return;
    case TRTFToken::Word:
    case TRTFToken::Field: {
        token.CharPos.reserve(size_t(token.Text.size()));
        double x = 0;
        for (int i = 0; i < token.Text.size(); ++i) {
            x += m.Advance(token.Text, i);
            token.CharPos.push_back(mm(x));
        }
        token.Width = mm(x);
        return;
    }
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
    if (dpi <= 0) dpi = kMeasuringDpi;
    for (TRTFToken& token : tokens_)
        MeasureToken(token, dpi, false);
}

// --- label variables

bool TRTFBasicDrawer::ExpandVariables(const std::function<QString(const QString&)>& expand) {
    if (!expand) return false;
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
    for (size_t i = 0; i < written.size();) {
        size_t end = i + 1;
        if (written[i].Kind == TRTFToken::Word)
            while (end < written.size() && written[end].Kind == TRTFToken::Word && sameFont(written[end], written[i]))
                ++end;
        QString text;
        for (size_t k = i; k < end; ++k)
            text += written[k].Text;
        const QString value = written[i].Kind == TRTFToken::Word && text.contains(u'{') ? expand(text) : text;
        if (value == text) {
            shown.insert(shown.end(), written.begin() + qsizetype(i), written.begin() + qsizetype(end));
        } else {
            FontState font;
            font.Name = written[i].FontName;
            font.Size = written[i].FontSize;
            font.Style = written[i].Style;
            font.Color = written[i].Color;
            font.Charset = written[i].Charset;
            AddText(shown, value, font);
        }
        i = end;
    }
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
        if (!lookup(token.FieldName, value)) {
            token.Text.clear();
            resolved.push_back(std::move(token));
            continue;
        }
        FontState font;
        font.Name = token.FontName;
        font.Size = token.FontSize;
        font.Style = token.Style;
        font.Color = token.Color;
        font.Charset = token.Charset;
        // A value fills one run of text: its line ends and tabs become spaces.
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(u'\r', u' ');
        value.replace(u'\n', u' ');
        value.replace(u'\t', u' ');
        AddText(resolved, value, font);
    }
    tokens_ = std::move(resolved);
    written_.reset();
    writtenKnown_ = false;
    Measure(kMeasuringDpi);
}
