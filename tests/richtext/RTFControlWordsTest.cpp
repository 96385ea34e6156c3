/*
 * Tests the control-word table and the style-bit updates. LookupControlWord maps a word, as the
 * tokenizer reports it, to an RTFWord, and ApplyStyleWord updates a token's style byte for the
 * style words only. Both tests are table-driven and print the failing row.
 */
#include "richtext/RTFControlWords.h"
#include "richtext/TRTFToken.h"

#include <gtest/gtest.h>

// Word processors' words mean what the words they stand beside mean: a double underline is an
// underline, a section end a paragraph end. A word the reader ignores is Unknown.
TEST(RTFControlWords, EachWordMeansOneThing) {
    const struct {
        const char* word;
        RTFWord meaning;
    } cases[] = {
        {"b", RTFWord::Bold},
        {"ul", RTFWord::Underline},
        {"uldb", RTFWord::Underline},
        {"ulnone", RTFWord::UnderlineNone},
        {"striked", RTFWord::StrikeOut},
        {"pard", RTFWord::ParagraphDefaults},
        {"qj", RTFWord::Justify},
        {"qd", RTFWord::Justify},
        {"line", RTFWord::LineBreak},
        {"sect", RTFWord::Paragraph},
        {"cell", RTFWord::Tab},
        {"~", RTFWord::NonBreakingSpace},
        {"_", RTFWord::NonBreakingHyphen},
        {"ansicpg", RTFWord::CodePage},
        {"fldinst", RTFWord::FieldInstruction},
        {"fldrslt", RTFWord::FieldResult},
        {"*", RTFWord::Ignorable},
        {"shptxt", RTFWord::NoText},
        {"colorschememapping", RTFWord::NoText},
        {"colortbl", RTFWord::ColourTable},
        {"fcharset", RTFWord::FontCharset},
        {"blue", RTFWord::Blue},
        // Words are matched whole and as the tokenizer reports them, in lower case.
        {"bold", RTFWord::Unknown},
        {"", RTFWord::Unknown},
        {"B", RTFWord::Unknown},
        {"zzz", RTFWord::Unknown},
    };
    // Streaming the word labels which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(LookupControlWord(QString::fromLatin1(c.word)), c.meaning) << c.word;
}

TEST(RTFControlWords, StyleWordsSetOrClearTheirBitOnly) {
    // All four style bits at once, so clearing one bit shows that the other three stay.
    constexpr uint8_t kAll = TRTFToken::Bold | TRTFToken::Italic | TRTFToken::Underline | TRTFToken::StrikeOut;
    // No parameter, or any nonzero one such as -3 or 1, sets the bit; a parameter of 0 clears it.
    // UnderlineNone clears underline even without a parameter.
    const struct {
        uint8_t before;
        RTFWord word;
        bool hasParameter;
        int parameter;
        uint8_t after;
    } cases[] = {
        {0, RTFWord::Bold, false, 0, TRTFToken::Bold},
        {0, RTFWord::Italic, true, 1, TRTFToken::Italic},
        {0, RTFWord::StrikeOut, true, -3, TRTFToken::StrikeOut},
        {kAll, RTFWord::Bold, true, 0, kAll & ~TRTFToken::Bold},
        {kAll, RTFWord::Underline, true, 0, kAll & ~TRTFToken::Underline},
        {kAll, RTFWord::UnderlineNone, false, 0, kAll & ~TRTFToken::Underline},
        {TRTFToken::Italic, RTFWord::Underline, false, 0, TRTFToken::Italic | TRTFToken::Underline},
    };
    for (const auto& c : cases) {
        uint8_t style = c.before;
        // The return value says the word was a style word and was applied.
        EXPECT_TRUE(ApplyStyleWord(style, c.word, c.hasParameter, c.parameter)) << int(c.word);
        EXPECT_EQ(style, c.after) << int(c.word);
    }
    // Other words leave the style alone.
    for (const RTFWord word : {RTFWord::Plain, RTFWord::Font, RTFWord::AlignCentre, RTFWord::Unknown}) {
        // Starting from every bit set, any change made by a non-style word would show in the
        // comparison below.
        uint8_t style = kAll;
        EXPECT_FALSE(ApplyStyleWord(style, word, true, 0));
        EXPECT_EQ(style, kAll);
    }
}
