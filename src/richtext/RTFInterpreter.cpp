/*
 * Turns the parser's events into calls on a sink. Read connects the parser's text, control-word
 * and group callbacks. OnGroup keeps a stack of Group states in step with the parser's depth,
 * saving on entry and restoring on exit. OnText and OnControlWord dispatch on the current
 * destination: body text, the font or colour table, or a field's instruction or result. Table
 * entries are collected for later font and colour words. Fields nest in fields_ and are resolved
 * to a name when their group closes. Whenever the current font's character set changes, the
 * parser's decoding set changes with it.
 */
#include "richtext/RTFInterpreter.h"

#include "richtext/RTFCharsets.h"
#include "richtext/TRTFFontMetrics.h"
#include "richtext/TRTFParser.h"

#include <algorithm>

namespace {

// Field instructions are short; a damaged one must not grow without end.
constexpr qsizetype kMaxInstruction = 1024;
// Characters of a font name beyond this count are dropped.
constexpr qsizetype kMaxFontName = 256;
// The size of text that names none, as word processors read RTF.
constexpr int kWordProcessorHalfPoints = 24;

// Maps a \ansicpg code page to a character set number; any page not listed, 1252 among them, reads
// as CharsetAnsi.
int CharsetOfCodePage(int codePage) {
    switch (codePage) {
    case 1250:
        return CharsetEastEurope;
    case 1251:
        return CharsetRussian;
    case 1253:
        return CharsetGreek;
    case 1254:
        return CharsetTurkish;
    case 1255:
        return CharsetHebrew;
    case 1256:
        return CharsetArabic;
    case 1257:
        return CharsetBaltic;
    case 1258:
        return CharsetVietnamese;
    case 874:
        return CharsetThai;
    case 932:
        return CharsetShiftJis;
    case 936:
        return CharsetGb2312;
    case 949:
        return CharsetHangul;
    case 950:
        return CharsetBig5;
    default:
        return CharsetAnsi;
    }
}

// The field name in an instruction: "NAME" as this program writes it, or the word-processor form
// MERGEFIELD NAME (the name possibly quoted) followed by switches.
QString FieldName(const QString& instruction) {
    // A text starting with a longer word such as "MERGEFIELDX" is returned whole, as a plain name.
    const QString text = instruction.trimmed();
    static const QLatin1String kMergeField("MERGEFIELD");
    if (!text.startsWith(kMergeField, Qt::CaseInsensitive) ||
        (text.size() > kMergeField.size() && !text[kMergeField.size()].isSpace()))
        return text;
    // For example, MERGEFIELD "First Name" \* MERGEFORMAT gives First Name, and MERGEFIELD City \*
    // Upper gives City.
    const QString rest = text.mid(kMergeField.size()).trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        // With no closing quote, everything after the opening quote is the name.
        return rest.mid(1, close < 0 ? -1 : close - 1);
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace() && rest[end] != u'\\')
        ++end;
    return rest.left(end);
}

} // namespace

// Drops C0 controls except the tab, the noncharacters U+FDD0 to U+FDEF, U+FFFE, U+FFFF and U+FFFC.
QString RTFCleanText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFE || u == 0xFFFF ||
            u == QChar::ObjectReplacementCharacter)
            continue;
        clean += c;
    }
    return clean;
}

RTFInterpreter::RTFInterpreter(Sink& sink, Options options) : sink_(sink), options_(options) {
    // 24 half-points is 12 points.
    if (options_.wordProcessorRules) state_.font.HalfPoints = kWordProcessorHalfPoints;
}

void RTFInterpreter::Read(QByteArrayView rtf) {
    TRTFParser parser;
    // parser_ lets UseCharset switch the parser's decoding while it parses; finish clears it
    // again.
    parser_ = &parser;
    parser.OnText = [this](TRTFParser&, const QString& text) { OnText(text); };
    parser.OnControlWord = [this](TRTFParser&, const QString& word, bool hasParameter, int parameter) {
        OnControlWord(word, hasParameter, parameter);
    };
    parser.OnGroup = [this](TRTFParser& sender) { OnGroup(sender.Depth()); };
    // finish runs both after a normal parse and before a parse error is rethrown, so open fields
    // still reach the sink either way.
    const auto finish = [this] {
        // Fields still open keep what they had.
        while (!fields_.empty())
            FinishField();
        // If the document's own group never closed, the formatting in force where reading stopped
        // becomes the final font.
        if (!finalSeen_) finalFont_ = state_.font;
        parser_ = nullptr;
    };
    try {
        parser.Parse(rtf);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// --- groups

void RTFInterpreter::OnGroup(int depth) {
    afterStar_ = false;
    // Each new group starts as a copy of the current state, so formatting is inherited. fieldGroup
    // is cleared so that only the group that saw \field finishes the field.
    while (int(stack_.size()) < depth) {
        stack_.push_back(state_);
        state_.fieldGroup = false;
    }
    // A jump of several levels closes each one in turn; for example, depth 3 to 1 pops twice.
    while (int(stack_.size()) > depth) {
        // The document's own group ends: what is in force there is the text's last formatting.
        if (stack_.size() == 1) {
            finalFont_ = state_.font;
            finalSeen_ = true;
        }
        const Group closing = state_;
        state_ = stack_.back();
        stack_.pop_back();
        // A font table group that closes commits a last name that had no ";".
        if (closing.destination == Destination::FontTable) EnterFont();
        if (closing.fieldGroup) FinishField();
        // Restores the decoding set of the restored font, undoing any change the closed group
        // made.
        UseCharset(state_.font.Charset);
    }
}

void RTFInterpreter::UseCharset(int charset) {
    if (parser_) parser_->SetCharset(DecodingCharset(charset));
}

// The default character set is the system's code page where the text was written; the document
// names it with \ansicpg.
int RTFInterpreter::DecodingCharset(int charset) const {
    // The default set is resolved to the document's \ansicpg set; every other set decodes as
    // itself.
    return charset == CharsetDefault ? documentCharset_ : charset;
}

// --- text

void RTFInterpreter::OnText(const QString& text) {
    afterStar_ = false;
    switch (state_.destination) {
    case Destination::Body:
    case Destination::FieldResult:
        BodyText(text);
        break;
    case Destination::FontTable: {
        // A name may arrive in pieces (a nested group between them); ";" ends it.
        for (const QChar c : text) {
            if (c == u';')
                EnterFont();
            else if (entryName_.size() < kMaxFontName)
                entryName_ += c;
        }
        break;
    }
    case Destination::ColourTable:
        for (const QChar c : text) {
            if (c != u';') continue;
            // Past the table bound, a ";" still resets the entry so that the components do not
            // carry into the next one.
            if (int(colours_.size()) < kMaxColorTable)
                colours_.push_back(QColor(entryColour_.Red, entryColour_.Green, entryColour_.Blue));
            entryColour_ = {};
        }
        break;
    case Destination::FieldInstruction:
        // Instruction text with no open field is dropped.
        if (!fields_.empty()) {
            OpenField& field = fields_.back();
            // The field takes the font of its first instruction text, unless result text sets it
            // later.
            if (!field.instructionFontSeen) {
                field.instructionFontSeen = true;
                field.font = state_.font;
            }
            // Once the instruction holds kMaxInstruction characters, further text is dropped; each
            // piece adds at most that many.
            if (field.instruction.size() < kMaxInstruction) field.instruction += text.left(kMaxInstruction);
        }
        break;
    case Destination::Field:
    case Destination::Skip:
        break;
    }
}

// Text of the body goes to the innermost open field's result, or to the sink.
void RTFInterpreter::BodyText(const QString& text) {
    if (fields_.empty()) {
        sink_.Text(text, state_.font);
        return;
    }
    OpenField& field = fields_.back();
    // Result text's font replaces the instruction's, and the first result text decides it.
    if (state_.destination == Destination::FieldResult && !field.resultFontSeen) {
        field.resultFontSeen = true;
        field.font = state_.font;
    }
    field.result += text;
}

void RTFInterpreter::Deliver(const QString& text, const RTFFont& font) {
    // Empty text produces no sink call.
    if (text.isEmpty()) return;
    if (!fields_.empty())
        fields_.back().result += text;
    else
        sink_.Text(text, font);
}

// --- control words

void RTFInterpreter::OnControlWord(const QString& word, bool hasParameter, int parameter) {
    // A skipped destination ignores every word until its group closes and OnGroup restores the
    // state before it.
    if (state_.destination == Destination::Skip) return;
    const RTFWord meaning = LookupControlWord(word);
    // \* only marks the next control word; any text or group event clears the mark.
    if (meaning == RTFWord::Ignorable) {
        afterStar_ = true;
        return;
    }
    const bool ignorable = afterStar_;
    afterStar_ = false;

    // Destinations this reader knows are read whether or not they are marked as ignorable.
    switch (meaning) {
    case RTFWord::FontTable:
        state_.destination = Destination::FontTable;
        entryName_.clear();
        return;
    case RTFWord::ColourTable:
        state_.destination = Destination::ColourTable;
        entryColour_ = {};
        return;
    case RTFWord::Field:
        state_.destination = Destination::Field;
        state_.fieldGroup = true;
        // The field's font starts as the one in force at \field.
        fields_.push_back({{}, {}, state_.font, false, false});
        return;
    case RTFWord::FieldInstruction:
        // An instruction outside a field is skipped, while a result outside one is read as body
        // text.
        state_.destination = fields_.empty() ? Destination::Skip : Destination::FieldInstruction;
        return;
    case RTFWord::FieldResult:
        state_.destination = fields_.empty() ? Destination::Body : Destination::FieldResult;
        return;
    default:
        break;
    }
    // Destinations this reader does not know are skipped when marked with \* or when their words
    // carry no text.
    if (ignorable || meaning == RTFWord::NoText) {
        state_.destination = Destination::Skip;
        return;
    }
    switch (state_.destination) {
    case Destination::FontTable:
    case Destination::ColourTable:
        TableWord(meaning, parameter);
        return;
    case Destination::Body:
    case Destination::FieldResult:
        BodyWord(meaning, hasParameter, parameter);
        return;
    case Destination::Field:
    case Destination::FieldInstruction:
    case Destination::Skip:
        return;
    }
}

void RTFInterpreter::TableWord(RTFWord word, int parameter) {
    if (state_.destination == Destination::ColourTable) {
        ApplyColourWord(entryColour_, word, parameter);
        return;
    }
    // A new \f commits any pending name first, so an entry missing its ";" is not lost; the new
    // entry's set starts as the default.
    if (word == RTFWord::Font) {
        EnterFont();
        entryNumber_ = parameter;
        entryCharset_ = CharsetDefault;
        UseCharset(entryCharset_);
    } else if (word == RTFWord::FontCharset) {
        entryCharset_ = std::clamp(parameter, 0, 255);
        // Names of fonts for other scripts are written in their own character set.
        UseCharset(entryCharset_);
    }
}

void RTFInterpreter::BodyWord(RTFWord word, bool hasParameter, int parameter) {
    RTFFont& font = state_.font;
    // Style words are checked first and end handling when they apply.
    if (ApplyStyleWord(font.Style, word, hasParameter, parameter)) return;
    if (const int alignment = AlignmentOfWord(word); alignment >= 0) {
        sink_.Alignment(alignment, font);
        return;
    }
    switch (word) {
    case RTFWord::Font: {
        const FontEntry* entry = FindFont(parameter);
        font.Name = entry ? entry->Name : QStringLiteral("Arial");
        font.Charset = uint8_t(entry ? entry->Charset : CharsetDefault);
        UseCharset(font.Charset);
        break;
    }
    case RTFWord::FontSize:
        font.HalfPoints = std::clamp(parameter, RTFFont::kMinHalfPoints, RTFFont::kMaxHalfPoints);
        break;
    case RTFWord::Colour:
        font.Color = TableColor(parameter);
        break;
    case RTFWord::Plain:
        Plain();
        break;
    case RTFWord::ParagraphDefaults:
        // Under word-processor rules \pard keeps the character formatting; under either rules it
        // sets the alignment back to left.
        if (!options_.wordProcessorRules) Plain();
        sink_.Alignment(0, font);
        break;
    case RTFWord::Paragraph:
        // Paragraph marks inside a field are dropped.
        if (fields_.empty()) sink_.ParagraphEnd(font);
        break;
    case RTFWord::LineBreak:
        // Inside a field, a line break becomes U+2028 in the field's result.
        if (fields_.empty())
            sink_.LineBreak(font);
        else
            BodyText(QString(QChar::LineSeparator));
        break;
    case RTFWord::Tab:
        BodyText(QStringLiteral("\t"));
        break;
    case RTFWord::NonBreakingSpace:
        BodyText(QString(QChar::Nbsp));
        break;
    case RTFWord::NonBreakingHyphen:
        BodyText(QStringLiteral("-"));
        break;
    case RTFWord::Space:
        BodyText(QStringLiteral(" "));
        break;
    case RTFWord::DefaultFont:
        defaultFont_ = parameter;
        break;
    case RTFWord::CodePage:
        documentCharset_ = CharsetOfCodePage(parameter);
        // Re-applying the current font's set makes a default set decode with the new code page at
        // once.
        UseCharset(font.Charset);
        break;
    default:
        break;
    }
}

// The default font at the default size, no style, the colour table's first colour.
void RTFInterpreter::Plain() {
    RTFFont& font = state_.font;
    const FontEntry* entry = FindFont(defaultFont_);
    font.Name = entry ? entry->Name : QStringLiteral("Arial");
    font.Charset = uint8_t(entry ? entry->Charset : CharsetDefault);
    font.Style = 0;
    font.HalfPoints = options_.wordProcessorRules ? kWordProcessorHalfPoints : RTFFont::kLabelHalfPoints;
    font.Color = TableColor(0);
    UseCharset(font.Charset);
}

// --- tables

void RTFInterpreter::EnterFont() {
    const QString name = RTFCleanText(entryName_).trimmed();
    entryName_.clear();
    // Empty names and entries past the bound are dropped. Duplicate numbers are kept, and FindFont
    // returns the first of them.
    if (name.isEmpty() || int(fonts_.size()) >= kMaxFontTable) return;
    // Substitution keeps the entry's number and set and changes only the name.
    const bool substitute = options_.substituteMissingFonts && !RTFFontInstalled(name);
    fonts_.push_back({entryNumber_, substitute ? QStringLiteral("Arial") : name, entryCharset_});
}

// The entry of that number; a number the table lacks takes the first entry, an empty table none.
const RTFInterpreter::FontEntry* RTFInterpreter::FindFont(int number) const {
    if (fonts_.empty()) return nullptr;
    for (const FontEntry& entry : fonts_)
        if (entry.Number == number) return &entry;
    return &fonts_.front();
}

QColor RTFInterpreter::TableColor(int index) const {
    // An index outside the table gives black.
    if (index < 0 || index >= int(colours_.size())) return QColor(Qt::black);
    return colours_[size_t(index)];
}

// --- fields

void RTFInterpreter::FinishField() {
    if (fields_.empty()) return;
    // The field is popped before its name is delivered, so a nested field's name goes to its
    // parent's result.
    const OpenField field = std::move(fields_.back());
    fields_.pop_back();
    // A name that reads as an instruction itself would not come back the same once written.
    QString name = RTFCleanText(field.instruction).trimmed();
    // Repeats until the name stops changing. For example, MERGEFIELD MERGEFIELD X becomes
    // MERGEFIELD X, then X.
    for (QString next = FieldName(name).trimmed(); next != name; next = FieldName(name).trimmed())
        name = next;
    name = name.left(kMaxFieldName).trimmed();
    if (name.isEmpty()) {
        // Nothing to merge. Labels show nothing; word processors show the result.
        if (options_.wordProcessorRules) Deliver(RTFCleanText(field.result), field.font);
        return;
    }
    if (!fields_.empty())
        fields_.back().result += u'<' + name + u'>';
    else
        sink_.Field(name, field.font);
}
