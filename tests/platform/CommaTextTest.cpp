#include "platform/CommaText.h"

#include <gtest/gtest.h>

TEST(CommaText, QuotesItemsWithBlanksCommasOrQuotes) {
    const QStringList items{"210", "DIN A4 Seite", "a,b", "say \"hi\"", ""};
    const QString text = JoinCommaText(items);
    EXPECT_EQ(text, R"(210,"DIN A4 Seite","a,b","say ""hi""",)");
    EXPECT_EQ(SplitCommaText(text), items);
}

TEST(CommaText, SplitsLikeTheStoredListsWereWritten) {
    EXPECT_EQ(SplitCommaText("Eckradius=3,Schnittmarke=TA_DINA6"),
              (QStringList{"Eckradius=3", "Schnittmarke=TA_DINA6"}));
    // Unquoted blanks separate items, surrounding blanks are skipped.
    EXPECT_EQ(SplitCommaText(" a b , c "), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SplitCommaText(""), QStringList{});
    // An unterminated quote takes the rest of the text.
    EXPECT_EQ(SplitCommaText("\"abc"), QStringList{"abc"});
}
