/*
 * Checks how the adapter over a CSV record source answers field lookups: the plain value for one
 * call, a locale-formatted value for the other, and field names matched regardless of case; an
 * unknown field returns false and leaves the output string untouched.
 */
#include "common/TestSupport.h"

#include "print/TRecordSourceAdapter.h"
#include "records/TCsvRecordSource.h"

#include <gtest/gtest.h>

TEST(RecordSourceAdapter, BarcodesGetTheTextAndTextFiguresTheFormattedValue) {
    ScopedLocale locale(QLocale::English);
    const auto source = TCsvRecordSource::FromBytes("EAN;Preis\n4006381333931;1234.567\n", QStringLiteral("data.csv"));
    // Field 1 is Preis; with tag 7 set and the English locale, the formatted lookup below gives
    // 1234.567 rounded to two places with a thousands separator.
    source->SetFieldTag(1, 7);
    source->First();
    const TRecordSourceAdapter record(*source);
    QString value;
    ASSERT_TRUE(record.FieldValue(QStringLiteral("Preis"), value));
    EXPECT_EQ(value, QStringLiteral("1234.567"));
    ASSERT_TRUE(record.FormattedFieldValue(QStringLiteral("Preis"), value));
    EXPECT_EQ(value, QStringLiteral("1,234.57"));
    ASSERT_TRUE(record.FieldValue(QStringLiteral("ean"), value));
    EXPECT_EQ(value, QStringLiteral("4006381333931"));
    value = QStringLiteral("unchanged");
    EXPECT_FALSE(record.FieldValue(QStringLiteral("Name"), value));
    EXPECT_FALSE(record.FormattedFieldValue(QStringLiteral("Name"), value));
    EXPECT_EQ(value, QStringLiteral("unchanged"));
    source->Next();
    EXPECT_TRUE(source->Eof());
}
