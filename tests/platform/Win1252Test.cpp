#include "platform/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = FromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1252(text), all);
}

TEST(Win1252, MapsTheHighHalfAsTheCodePage) {
    EXPECT_EQ(FromWin1252("\x80\x9f\xe4\xdf"), QString::fromUtf8("€Ÿäß"));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("€ – Ä")), QByteArray("\x80 \x96 \xc4"));
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // A Cyrillic letter, a CJK character and one outside the basic plane (a surrogate pair).
    EXPECT_EQ(ToWin1252(QString::fromUtf8("aЖ中😀b")), QByteArray("a???b"));
}
