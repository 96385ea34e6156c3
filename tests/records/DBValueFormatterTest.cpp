/*
 * Checks how column format tags turn a field's text or number into displayed text under the
 * current locale. It also checks that the list of column formats gives the fourteen formats with
 * their kinds. Each case sets its own language through ScopedLocale, so grouping and decimal signs
 * follow that language.
 */
#include "RecordTestSupport.h"
#include "common/TestSupport.h"

#include "records/TCsvRecordSource.h"
#include "records/TDBValueFormatter.h"

#include <gtest/gtest.h>

TEST(DBValueFormatter, ShowsValuesByTheirColumnFormat) {
    const struct {
        int tag;
        const char* text;
        std::optional<double> number;
        QLocale::Language language;
        const char* shown;
    } cases[] = {
        {7, "1234.567", 1234.567, QLocale::English, "1,234.57"},
        {7, "1234.567", 1234.567, QLocale::German, "1.234,57"},
        {12, "  ab", std::nullopt, QLocale::English, "ab "},
        {0, " 1234.567 ", 1234.567, QLocale::English, " 1234.567 "},
        {1, "2.5", 2.5, QLocale::English, "3"},
        {1, "-2.5", -2.5, QLocale::English, "-3"},
        {2, "0.05", 0.05, QLocale::German, "0,1"},
        {3, "0.125", 0.125, QLocale::English, "0.13"},
        {4, "-0.0001", -0.0001, QLocale::English, "0.000"},
        {5, "-1234567.4", -1234567.4, QLocale::English, "-1,234,567"},
        {5, "999.5", 999.5, QLocale::German, "1.000"},
        {6, "0.04", 0.04, QLocale::English, "0.0"},
        {8, "1e6", 1e6, QLocale::English, "1,000,000.000"},
        {3, "n/a", std::nullopt, QLocale::English, "n/a"},
        {9, "\t ab c \r\n", std::nullopt, QLocale::English, "ab c"},
        {10, "  ab  ", std::nullopt, QLocale::English, "ab  "},
        {11, "  ab  ", std::nullopt, QLocale::English, "  ab"},
        {12, "", std::nullopt, QLocale::English, ""},
        {13, "ab  ", std::nullopt, QLocale::English, " ab"},
        {13, "", std::nullopt, QLocale::English, ""},
        {14, "  x  ", 1.0, QLocale::English, "  x  "},
        {-1, "  x  ", 1.0, QLocale::English, "  x  "},
        {255, "  x  ", 1.0, QLocale::English, "  x  "},
    };
    // Tags 1 to 8 show the number with 0 to 3 decimals, without and then with grouping. They round
    // half away from zero (2.5 to 3, -2.5 to -3), drop the sign of a result that rounds to zero,
    // and keep the text when there is no number. Tags 9 to 11 trim all white space from both
    // sides, the left or the right. Tags 12 and 13 trim one side and put one space on the other,
    // and empty text stays empty. Tag 0 and unknown tags such as 14, -1 and 255 keep the text as
    // it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " on \"" << c.text << "\"");
        ScopedLocale locale(c.language);
        EXPECT_EQ(TDBValueFormatter::FormatValue(c.tag, QLatin1String(c.text), c.number), QLatin1String(c.shown));
    }
}

TEST(DBValueFormatter, FormatsAFieldByItsTag) {
    ScopedLocale locale(QLocale::English);
    // The CSV value uses a decimal comma. With tag 7 under the English locale it shows as
    // 1,234.57, so the number was read from the comma form.
    const auto source = TCsvRecordSource::FromBytes("Betrag;Name\n1234,567;  ab\n", QStringLiteral("data.csv"));
    source->First();
    const TDBValueFormatter& formatter = TDBValueFormatter::Instance();
    EXPECT_EQ(formatter.FormatField(*source->FieldByName(QStringLiteral("Betrag"))), QStringLiteral("1234,567"));
    source->SetFieldTag(0, 7);
    source->SetFieldTag(1, 12);
    EXPECT_EQ(formatter.FormatField(*source->FieldByName(QStringLiteral("Betrag"))), QStringLiteral("1,234.57"));
    EXPECT_EQ(formatter.FormatField(*source->FieldByName(QStringLiteral("Name"))), QStringLiteral("ab "));
    // An unknown tag falls back to the raw text, just like an untagged field.
    source->SetFieldTag(0, 99);
    EXPECT_EQ(formatter.FormatField(*source->FieldByName(QStringLiteral("Betrag"))), QStringLiteral("1234,567"));
}

TEST(DBValueFormatter, ListsTheFourteenFormats) {
    QStringList names;
    QList<int> kinds;
    for (const TColFormat& format : ColumnFormats()) {
        names << format.DisplayName;
        kinds << format.Kind;
    }
    EXPECT_EQ(names, QStringList({"Standard", "1000", "1000,0", "1000,00", "1000,000", "1.000", "1.000,0", "1.000,00",
                                  "1.000,000", "Trim: \"  abc  \" -> \"abc\"", "LTrim: \"  abc  \" -> \"abc  \"",
                                  "RTrim: \"  abc  \" -> \"  abc\"", "LTrimSpace: \"  abc  \" -> \"abc   \"",
                                  "RTrimSpace: \"  abc  \" -> \"   abc\""}));
    // Kind 1 marks only Standard, 2 the eight number formats and 3 the five trim formats. The list
    // order matches tags 0 to 13 in the cases above.
    EXPECT_EQ(kinds, QList<int>({1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}));
}
