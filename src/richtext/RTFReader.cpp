// Reading RTF into a QTextDocument for the editing widgets.
#include "richtext/RTFCharsets.h"
#include "richtext/RTFControlWords.h"
#include "richtext/RTFDocument.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFParser.h"
#include "richtext/TRTFToken.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <algorithm>
#include <optional>
#include <vector>

namespace {


enum class Destination { Body, FontTable, ColourTable, Field, FieldInstruction, FieldResult, Skip };

struct CharState {
    int font = -1; // font number; -1 until a \f or \plain chooses one
    double size = 12;
    int colour = 0;    // colour table index; 0 is "auto"
    uint8_t style = 0; // TRTFToken style bits
};

struct GroupState {
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Body;
    int charset = CharsetAnsi;
    // The group that holds \field: the field is complete when it closes.
    bool fieldGroup = false;
};

struct FontEntry {
    QString name;
    int charset = -1; // -1: none given, the document's code page applies
};

struct FieldData {
    QString instruction;
    QString result;
    QTextCharFormat format;
    bool resultFormatSeen = false;
};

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

// Characters the document keeps for its own structure, and control characters, are no text.
QString CleanText(const QString& text) {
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

// The field name in an instruction: "NAME" as this program writes it, or the word-processor form
// MERGEFIELD NAME (the name possibly quoted) followed by switches.
QString FieldName(const QString& instruction) {
    const QString text = instruction.trimmed();
    static const QLatin1String kMergeField("MERGEFIELD");
    if (!text.startsWith(kMergeField, Qt::CaseInsensitive) ||
        (text.size() > kMergeField.size() && !text[kMergeField.size()].isSpace()))
        return text;
    const QString rest = text.mid(kMergeField.size()).trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        return rest.mid(1, close < 0 ? -1 : close - 1);
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace() && rest[end] != u'\\')
        ++end;
    return rest.left(end);
}

class RTFReader {
public:
    explicit RTFReader(QTextDocument& document) : document_(document), cursor_(&document) {}

    bool Read(const QString& rtf) {
        document_.clear();
        cursor_ = QTextCursor(&document_);
        cursor_.beginEditBlock();
        bool ok = true;
        TRTFParser parser;
        parser_ = &parser;
        parser.OnText = [this](TRTFParser&, const QString& text) { Text(text); };
        parser.OnControlWord = [this](TRTFParser&, const QString& word, bool hasParameter, int parameter) {
            ControlWord(word, hasParameter, parameter);
        };
        parser.OnGroup = [this](TRTFParser& sender) { Group(sender.Depth()); };
        const QByteArray bytes = StoredRTFBytes(rtf);
        try {
            parser.Parse(bytes);
        } catch (const RTFParseException&) {
            ok = false;
        }
        // Fields still open keep what they had.
        while (!fields_.empty())
            FinishField();
        if (endState_) state_ = *endState_;
        FinishBlock();
        // Paragraph marks at the end make no empty lines, as in the drawer.
        cursor_.movePosition(QTextCursor::End);
        while (document_.blockCount() > 1 && cursor_.block().length() <= 1)
            cursor_.deletePreviousChar();
        cursor_.endEditBlock();
        parser_ = nullptr;
        return ok;
    }

private:
    void Group(int depth) {
        pendingIgnorable_ = false;
        while (int(stack_.size()) < depth) {
            stack_.push_back(state_);
            state_.fieldGroup = false;
        }
        while (int(stack_.size()) > depth) {
            // The document's own group ends: its last paragraph takes the format in force there.
            if (stack_.size() == 1) endState_ = state_;
            const GroupState closing = state_;
            state_ = stack_.back();
            stack_.pop_back();
            if (closing.destination == Destination::FontTable && !fontName_.isEmpty()) EnterFont();
            if (closing.fieldGroup) FinishField();
            if (closing.charset != state_.charset) parser_->SetCharset(state_.charset);
        }
    }

    void SetCharset(int charset) {
        state_.charset = charset;
        parser_->SetCharset(charset);
    }

    int CharsetOfFont(int number) const {
        const auto it = fonts_.find(number);
        const int charset = it != fonts_.end() ? it->charset : -1;
        return charset >= 0 ? charset : defaultCharset_;
    }

    QString FontName(int number) const {
        if (number < 0) number = defaultFont_;
        const auto it = fonts_.find(number);
        if (it != fonts_.end()) return it->name;
        if (!fontOrder_.empty()) return fonts_.value(fontOrder_.front()).name;
        return QStringLiteral("Arial");
    }

    QTextCharFormat CurrentFormat() const {
        QTextCharFormat format;
        format.setFontFamilies({FontName(state_.chars.font)});
        format.setFontPointSize(state_.chars.size);
        const uint8_t style = state_.chars.style;
        format.setFontWeight(style & TRTFToken::Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(style & TRTFToken::Italic);
        format.setFontUnderline(style & TRTFToken::Underline);
        format.setFontStrikeOut(style & TRTFToken::StrikeOut);
        const int index = state_.chars.colour;
        const QColor colour = index >= 0 && index < int(colours_.size()) ? colours_[index] : QColor();
        format.setForeground(colour.isValid() ? colour : QColor(Qt::black));
        return format;
    }

    void Insert(const QString& text) {
        const QString clean = CleanText(text);
        if (!clean.isEmpty()) cursor_.insertText(clean, CurrentFormat());
    }

    void FinishBlock() {
        QTextBlockFormat format = cursor_.blockFormat();
        format.setAlignment(state_.alignment);
        cursor_.setBlockFormat(format);
        if (cursor_.block().length() <= 1) cursor_.setBlockCharFormat(CurrentFormat());
    }

    void Paragraph() {
        FinishBlock();
        cursor_.insertBlock();
    }

    void EnterFont() {
        const QString name = CleanText(fontName_).trimmed();
        if (!name.isEmpty()) {
            if (!fonts_.contains(fontNumber_)) fontOrder_.push_back(fontNumber_);
            fonts_.insert(fontNumber_, {name, fontCharset_});
        }
        fontName_.clear();
        fontCharset_ = -1;
    }

    void EnterColour() {
        colours_.push_back(colourSeen_ ? QColor(colour_.Red, colour_.Green, colour_.Blue) : QColor());
        colour_ = {};
        colourSeen_ = false;
    }

    void StartField() {
        state_.destination = Destination::Field;
        state_.fieldGroup = true;
        fields_.push_back({{}, {}, CurrentFormat(), false});
    }

    void FinishField() {
        if (fields_.empty()) return;
        const FieldData field = fields_.back();
        fields_.pop_back();
        // A name that reads as an instruction itself would not come back the same once written.
        QString name = CleanText(field.instruction).trimmed();
        for (QString next = FieldName(name).trimmed(); next != name; next = FieldName(name).trimmed())
            name = next;
        if (name.isEmpty()) {
            // Nothing to merge: the result is the text.
            const QString clean = CleanText(field.result);
            if (!clean.isEmpty()) InsertInto(clean, field.format);
            return;
        }
        QTextCharFormat format = field.format;
        format.setProperty(kMergeFieldProperty, name);
        InsertInto(u'<' + name + u'>', format);
    }

    // Text of a field goes to the field that holds it, when fields are nested.
    void InsertInto(const QString& text, const QTextCharFormat& format) {
        if (!fields_.empty()) {
            fields_.back().result += text;
            return;
        }
        cursor_.insertText(text, format);
    }

    void Text(const QString& text) {
        pendingIgnorable_ = false;
        switch (state_.destination) {
        case Destination::Body:
            if (!fields_.empty())
                fields_.back().result += text;
            else
                Insert(text);
            break;
        case Destination::FontTable:
            for (const QChar c : text) {
                if (c == u';')
                    EnterFont();
                else
                    fontName_ += c;
            }
            // A name is never longer than this; a damaged table must not grow without end.
            fontName_.truncate(256);
            break;
        case Destination::ColourTable:
            for (const QChar c : text)
                if (c == u';') EnterColour();
            break;
        case Destination::FieldInstruction:
            if (!fields_.empty() && fields_.back().instruction.size() < 1024) fields_.back().instruction += text;
            break;
        case Destination::FieldResult:
            if (!fields_.empty()) {
                FieldData& field = fields_.back();
                if (!field.resultFormatSeen) {
                    field.format = CurrentFormat();
                    field.resultFormatSeen = true;
                }
                field.result += text;
            }
            break;
        case Destination::Field:
        case Destination::Skip:
            break;
        }
    }

    void ControlWord(const QString& word, bool hasParameter, int parameter) {
        if (state_.destination == Destination::Skip) return;
        const RTFWord meaning = LookupControlWord(word, RTFDialect::Editor);
        if (meaning == RTFWord::Ignorable) {
            pendingIgnorable_ = true;
            return;
        }
        const bool ignorable = pendingIgnorable_;
        pendingIgnorable_ = false;

        switch (meaning) {
        case RTFWord::FontTable:
            state_.destination = Destination::FontTable;
            return;
        case RTFWord::ColourTable:
            state_.destination = Destination::ColourTable;
            return;
        case RTFWord::Field:
            StartField();
            return;
        case RTFWord::FieldInstruction:
            state_.destination = fields_.empty() ? Destination::Skip : Destination::FieldInstruction;
            return;
        case RTFWord::FieldResult:
            state_.destination = fields_.empty() ? Destination::Body : Destination::FieldResult;
            return;
        default:
            break;
        }
        if (ignorable || meaning == RTFWord::NoText) {
            state_.destination = Destination::Skip;
            return;
        }

        switch (state_.destination) {
        case Destination::FontTable:
            if (meaning == RTFWord::Font) {
                if (!fontName_.trimmed().isEmpty()) EnterFont();
                fontNumber_ = parameter;
            } else if (meaning == RTFWord::FontCharset) {
                fontCharset_ = std::clamp(parameter, 0, 255);
                SetCharset(fontCharset_);
            }
            return;
        case Destination::ColourTable:
            if (ApplyColourWord(colour_, meaning, parameter)) colourSeen_ = true;
            return;
        case Destination::Field:
        case Destination::FieldInstruction:
        case Destination::Skip:
            return;
        case Destination::Body:
        case Destination::FieldResult:
            break;
        }
        BodyWord(meaning, hasParameter, parameter);
    }

    void BodyWord(RTFWord word, bool hasParameter, int parameter) {
        CharState& chars = state_.chars;
        if (ApplyStyleWord(chars.style, word, hasParameter, parameter)) return;
        if (const int alignment = AlignmentOfWord(word); alignment >= 0) {
            static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                            Qt::AlignJustify};
            state_.alignment = kAlignments[alignment];
            return;
        }
        switch (word) {
        case RTFWord::Plain:
            chars = CharState();
            chars.font = defaultFont_;
            SetCharset(CharsetOfFont(defaultFont_));
            break;
        case RTFWord::ParagraphDefaults:
            state_.alignment = Qt::AlignLeft;
            break;
        case RTFWord::Font:
            chars.font = parameter;
            SetCharset(CharsetOfFont(parameter));
            break;
        case RTFWord::FontSize:
            if (parameter > 0) chars.size = std::min(parameter / 2.0, double(kMaxRtfFontSize));
            break;
        case RTFWord::Colour:
            chars.colour = parameter;
            break;
        case RTFWord::Paragraph:
            if (fields_.empty()) Paragraph();
            break;
        case RTFWord::LineBreak:
            BodyText(QString(QChar::LineSeparator));
            break;
        case RTFWord::Tab:
            BodyText(QStringLiteral("\t"));
            break;
        case RTFWord::DefaultFont:
            defaultFont_ = parameter;
            break;
        case RTFWord::CodePage:
            defaultCharset_ = CharsetOfCodePage(parameter);
            SetCharset(defaultCharset_);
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
        default:
            break;
        }
    }

    // Characters that control words stand for (\tab, \line, \~ ...).
    void BodyText(const QString& text) {
        if (state_.destination == Destination::FieldResult) {
            Text(text);
            return;
        }
        if (!fields_.empty())
            fields_.back().result += text;
        else
            cursor_.insertText(text, CurrentFormat());
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    TRTFParser* parser_ = nullptr;
    GroupState state_;
    std::vector<GroupState> stack_;
    QHash<int, FontEntry> fonts_;
    std::vector<int> fontOrder_;
    int defaultFont_ = 0;
    int defaultCharset_ = CharsetAnsi;
    QString fontName_;
    int fontNumber_ = 0;
    int fontCharset_ = -1;
    std::vector<QColor> colours_;
    RTFColourComponents colour_; // the colour table entry read so far, until its ";"
    bool colourSeen_ = false;
    std::vector<FieldData> fields_;
    bool pendingIgnorable_ = false;
    std::optional<GroupState> endState_;
};

} // namespace

bool ReadRTFInto(const QString& rtf, QTextDocument& document) {
    RTFReader reader(document);
    return reader.Read(rtf);
}
