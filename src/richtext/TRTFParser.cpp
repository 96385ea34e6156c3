#include "richtext/TRTFParser.h"

#include "platform/Win1252.h"
#include "richtext/RTFCharsets.h"
#include "richtext/RTFParseException.h"

#include <algorithm>

namespace {

const char* const kStackUnderflow = "StackUnderflow";
const char* const kUnmatchedBrace = "Unmatched Brace";
const char* const kTooDeep = "Groups nested too deeply";
const char* const kBadHex = "Invalid hex escape";
const char* const kTruncated = "RTF ends inside an escape";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

QChar Win1252Char(unsigned char byte) {
    // Built once: all 256 bytes decoded together, so each byte later maps by one lookup.
    static const QString table = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
        return FromWin1252(bytes);
    }();
    return table[byte];
}

// Words that stand for one Windows-1252 character.
struct CharacterWord {
    const char* word;
    bool anyCase;
    unsigned char code;
};

constexpr CharacterWord kCharacterWords[] = {
    {"lquote", false, 145}, {"rquote", false, 146},   {"bullet", false, 149},   {"endash", false, 150},
    {"emdash", false, 151}, {"ldblquote", true, 147}, {"rdblquote", true, 148}, {"{", false, 123},
    {"}", false, 125},      {"\\", false, 92},
};

} // namespace

// Destinations whose whole group content is dropped, matched against the lower-cased word.
TRTFParser::TRTFParser()
    : skipList_{"bin",     "author",  "buptim",     "comment",  "creatim",  "doccomm", "footer",  "footerf",
                "footerl", "footerr", "footnote",   "ftncn",    "ftnsep",   "ftnspec", "header",  "headerf",
                "headerl", "headerr", "info",       "keywords", "operator", "pict",    "printim", "private1",
                "revtim",  "rxe",     "stylesheet", "subject",  "tc",       "title",   "txe",     "xe"} {}

void TRTFParser::Parse(QByteArrayView rtf) {
    // A non-owning view: the bytes must stay alive for the whole call. Every other member is
    // reset, so one parser can parse again.
    input_ = rtf;
    pos_ = 0;
    depth_ = 0;
    skipping_ = false;
    unicodeFallback_ = 1;
    fallbackLeft_ = 0;
    saveStack_.clear();
    pending_.clear();
    pendingBytes_.clear();
    charset_ = 0;

    while (pos_ < input_.size()) {
        const char c = input_[pos_++];
        switch (c) {
        // Line breaks in RTF source are formatting, not text, and do not count as fallback
        // characters.
        case '\r':
        case '\n':
            break;
        case '\\':
            ReadControl();
            break;
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        default:
            if (fallbackLeft_ > 0) {
                --fallbackLeft_;
                break;
            }
            EmitByte(static_cast<unsigned char>(c));
        }
    }
    // Text after the last group still counts, also when a group was left open.
    Flush();
    // An extra closing brace raises in CloseGroup; a missing one raises only here, after the text
    // is out.
    if (depth_ > 0) throw RTFParseException(kUnmatchedBrace);
}

void TRTFParser::OpenGroup() {
    // Flushes first, so text before the brace is reported with the outer group's state.
    Flush();
    if (depth_ >= kMaxDepth) throw RTFParseException(kTooDeep);
    saveStack_.push_back({skipping_, unicodeFallback_});
    fallbackLeft_ = 0;
    ++depth_;
    if (OnGroup) OnGroup(*this);
}

void TRTFParser::CloseGroup() {
    Flush();
    // A closing brace with no open group.
    if (saveStack_.empty()) throw RTFParseException(kStackUnderflow);
    skipping_ = saveStack_.back().skipping;
    unicodeFallback_ = saveStack_.back().unicodeFallback;
    saveStack_.pop_back();
    fallbackLeft_ = 0;
    --depth_;
    if (OnGroup) OnGroup(*this);
}

int TRTFParser::ReadHexDigit() {
    if (pos_ >= input_.size()) throw RTFParseException(kTruncated);
    const char c = input_[pos_++];
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw RTFParseException(kBadHex);
}

void TRTFParser::ReadControl() {
    if (pos_ >= input_.size()) throw RTFParseException(kTruncated);
    const char first = input_[pos_++];

    if (!IsLetter(first)) {
        if (first == '\'') {
            const int high = ReadHexDigit();
            const int code = high * 16 + ReadHexDigit();
            // A \'hh escape also counts as one fallback character.
            if (fallbackLeft_ > 0)
                --fallbackLeft_;
            else
                EmitByte(static_cast<unsigned char>(code));
            return;
        }
        if (fallbackLeft_ > 0) {
            --fallbackLeft_;
            return;
        }
        // Any other non-letter, such as \~ or \{, is a control symbol, handed to Dispatch as a
        // one-character word with no parameter.
        Dispatch(QString(Win1252Char(static_cast<unsigned char>(first))), false, 0);
        return;
    }

    const qsizetype start = pos_ - 1;
    while (pos_ < input_.size() && IsLetter(input_[pos_]))
        ++pos_;
    const QString word = QString::fromLatin1(input_.sliced(start, pos_ - start));

    bool negative = false;
    if (pos_ < input_.size() && input_[pos_] == '-') {
        negative = true;
        // A '-' as the last byte ends the input without dispatching the word.
        if (++pos_ >= input_.size()) return;
    }
    bool hasParameter = false;
    qint64 value = 0;
    while (pos_ < input_.size() && IsDigit(input_[pos_])) {
        hasParameter = true;
        // Clamped at each digit, so a long run like 99999999999 gives 2147483647 instead of
        // overflowing.
        value = std::min<qint64>(value * 10 + (input_[pos_] - '0'), kMaxParameter);
        ++pos_;
    }
    // A single space ends the control word and is not text.
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
    const int parameter = static_cast<int>(negative ? -value : value);

    // A whole control word, parameter included, can be one fallback character.
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        // Binary data is part of the one word that stands in for the character.
        if (word == QLatin1String("bin")) pos_ += std::min<qint64>(std::max(parameter, 0), input_.size() - pos_);
        return;
    }
    Dispatch(word, hasParameter, parameter);
}

void TRTFParser::Dispatch(const QString& word, bool hasParameter, int parameter) {
    for (const CharacterWord& entry : kCharacterWords) {
        const bool same = entry.anyCase ? word.compare(QLatin1String(entry.word), Qt::CaseInsensitive) == 0
                                        : word == QLatin1String(entry.word);
        if (same) {
            EmitChar(Win1252Char(entry.code));
            return;
        }
    }
    if (word == QLatin1String("u") && hasParameter) {
        // Writers store code units above 32767 as negative numbers.
        const int code = parameter < 0 ? parameter + 65536 : parameter;
        // Values past 0xFFFF, reachable through the clamp, become the replacement character.
        EmitChar(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter));
        fallbackLeft_ = unicodeFallback_;
        return;
    }
    if (word == QLatin1String("uc") && hasParameter) {
        // A negative count is taken as 0.
        unicodeFallback_ = std::max(parameter, 0);
        return;
    }

    // Flushes before the callback, which may change formatting or charset for the text that
    // follows.
    Flush();
    const QString lower = word.toLower();
    // "private1" ends its word at the digit, so the list also holds words with their parameter.
    if (skipList_.contains(lower) || (hasParameter && skipList_.contains(lower + QString::number(parameter)))) {
        // Stays set until the enclosing group closes and CloseGroup restores the saved state.
        skipping_ = true;
        // The data may hold any bytes, braces and backslashes included; it is never RTF.
        if (lower == QLatin1String("bin"))
            pos_ += std::min<qint64>(hasParameter ? std::max(parameter, 0) : 0, input_.size() - pos_);
        return;
    }
    if (!skipping_ && OnControlWord) OnControlWord(*this, lower, hasParameter, hasParameter ? parameter : 0);
}

void TRTFParser::EmitByte(unsigned char byte) {
    // Bytes inside a skipped destination are dropped.
    if (!skipping_) pendingBytes_.append(static_cast<char>(byte));
}

void TRTFParser::EmitChar(QChar c) {
    if (skipping_) return;
    // Decodes the waiting bytes first, so characters keep their order.
    DecodeBytes();
    pending_.append(c);
}

void TRTFParser::DecodeBytes() {
    if (pendingBytes_.isEmpty()) return;
    // Decodes the whole run at once, because a multi-byte character may span several \'hh escapes.
    pending_ += DecodeCharsetBytes(pendingBytes_, charset_);
    pendingBytes_.clear();
}

void TRTFParser::SetCharset(int charset) {
    // Bytes gathered before the change are decoded in the old charset.
    DecodeBytes();
    charset_ = charset;
}

void TRTFParser::Flush() {
    DecodeBytes();
    if (pending_.isEmpty()) return;
    if (OnText) OnText(*this, pending_);
    pending_.clear();
}
