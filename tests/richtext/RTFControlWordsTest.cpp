#include "richtext/RTFControlWords.h"
#include "richtext/TRTFToken.h"

#include <gtest/gtest.h>

// The drawer reads the small set that rich-text figures are written in; the editing bridge reads
// word processors' words as well. A word either reader ignores is Unknown for it.
TEST(RTFControlWords, EachWordMeansOneThingToTheReadersThatKnowIt) {
    const struct {
        const char* word;
        RTFWord drawer;
        RTFWord editor;
    } cases[] = {
        {"b", RTFWord::Bold, RTFWord::Bold},
        {"ul", RTFWord::Underline, RTFWord::Underline},
        {"uldb", RTFWord::Unknown, RTFWord::Underline},
        {"ulnone", RTFWord::UnderlineNone, RTFWord::UnderlineNone},
        {"striked", RTFWord::Unknown, RTFWord::StrikeOut},
        {"pard", RTFWord::ParagraphDefaults, RTFWord::ParagraphDefaults},
        {"qj", RTFWord::Justify, RTFWord::Justify},
        {"qd", RTFWord::Unknown, RTFWord::Justify},
        {"line", RTFWord::LineBreak, RTFWord::LineBreak},
        {"sect", RTFWord::Unknown, RTFWord::Paragraph},
        {"cell", RTFWord::Unknown, RTFWord::Tab},
        {"~", RTFWord::NonBreakingSpace, RTFWord::NonBreakingSpace},
        {"_", RTFWord::Unknown, RTFWord::NonBreakingHyphen},
        {"ansicpg", RTFWord::Unknown, RTFWord::CodePage},
        {"fldinst", RTFWord::FieldInstruction, RTFWord::FieldInstruction},
        {"fldrslt", RTFWord::Unknown, RTFWord::FieldResult},
        {"*", RTFWord::Ignorable, RTFWord::Ignorable},
        {"shptxt", RTFWord::Unknown, RTFWord::NoText},
        {"colorschememapping", RTFWord::Unknown, RTFWord::NoText},
        {"colortbl", RTFWord::ColourTable, RTFWord::ColourTable},
        {"fcharset", RTFWord::FontCharset, RTFWord::FontCharset},
        {"blue", RTFWord::Blue, RTFWord::Blue},
        // Words are matched whole and as the tokenizer reports them, in lower case.
        {"bold", RTFWord::Unknown, RTFWord::Unknown},
        {"", RTFWord::Unknown, RTFWord::Unknown},
        {"B", RTFWord::Unknown, RTFWord::Unknown},
        {"zzz", RTFWord::Unknown, RTFWord::Unknown},
    };
    for (const auto& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        EXPECT_EQ(LookupControlWord(word, RTFDialect::Drawer), c.drawer) << c.word;
        EXPECT_EQ(LookupControlWord(word, RTFDialect::Editor), c.editor) << c.word;
    }
}

TEST(RTFControlWords, StyleWordsSetOrClearTheirBitOnly) {
    constexpr uint8_t kAll = TRTFToken::Bold | TRTFToken::Italic | TRTFToken::Underline | TRTFToken::StrikeOut;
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
        EXPECT_TRUE(ApplyStyleWord(style, c.word, c.hasParameter, c.parameter)) << int(c.word);
        EXPECT_EQ(style, c.after) << int(c.word);
    }
    // Other words leave the style alone.
    for (const RTFWord word : {RTFWord::Plain, RTFWord::Font, RTFWord::AlignCentre, RTFWord::Unknown}) {
        uint8_t style = kAll;
        EXPECT_FALSE(ApplyStyleWord(style, word, true, 0));
        EXPECT_EQ(style, kAll);
    }
}
