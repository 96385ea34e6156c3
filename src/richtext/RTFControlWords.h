#pragma once

#include <QStringView>
#include <cstdint>

// What a control word does. Every control word that the rich-text reader (RTFInterpreter) acts on
// is one row of the table in RTFControlWords.cpp; code switches on these meanings and never
// compares words itself. Characters that words stand for (\lquote, \u, \'hh ...) and the
// destinations the tokenizer drops are the tokenizer's (TRTFParser).
// Word processors allow font sizes up to 1638 points; anything beyond is damage, not a size.
inline constexpr int kMaxRtfFontSize = 1638;

enum class RTFWord : uint8_t {
    Unknown,
    // Character formatting.
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    StrikeOut,
    Plain,
    Font,
    FontSize,
    Colour,
    // Paragraph formatting.
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Justify,
    // Breaks and the characters a word stands for.
    Paragraph,
    LineBreak,
    Tab,
    NonBreakingSpace,
    NonBreakingHyphen,
    Space,
    // The document.
    DefaultFont,
    CodePage,
    // Destinations.
    FontTable,
    ColourTable,
    Field,
    FieldInstruction,
    FieldResult,
    Ignorable,
    NoText,
    // Entries of the font and colour tables.
    FontCharset,
    Red,
    Green,
    Blue,
};

// The meaning of a control word (lower case, as the tokenizer reports it); Unknown for words the
// reader ignores.
RTFWord LookupControlWord(QStringView word);

// Style bits (TRTFToken::Bold, Italic, Underline, StrikeOut) after a style word: the bit is set
// without a parameter or with one other than 0, cleared with 0; UnderlineNone clears underline.
// Returns false, leaving the bits, for any other word.
bool ApplyStyleWord(uint8_t& style, RTFWord word, bool hasParameter, int parameter);

// The alignment an alignment word sets: 0 left, 1 centre, 2 right, 3 justify; -1 for other words.
int AlignmentOfWord(RTFWord word);

// A colour table entry's red, green and blue; a component word sets its part (clamped to 0..255)
// and returns true, any other word returns false.
struct RTFColourComponents {
    int Red = 0, Green = 0, Blue = 0;
};
bool ApplyColourWord(RTFColourComponents& colour, RTFWord word, int parameter);
