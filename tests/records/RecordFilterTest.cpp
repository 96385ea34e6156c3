/*
 * Checks the record filter in three ways. Typed conditions are parsed into field, operator and
 * value. The same conditions select the same records from a CSV file and from an SQLite table with
 * equal data. A filtered CSV source still jumps to any record and names its line. In the SQLite
 * data, ben's phone is NULL and Dora's is empty text, while both are empty in the CSV, so empty
 * tests see both forms.
 */
#include "RecordTestSupport.h"

#include "platform/AppError.h"
#include "records/TCsvRecordSource.h"
#include "records/TSqliteRecordSource.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RecordFilter, ReadsConditionsAsTyped) {
    const struct {
        const char* text;
        TFilterCondition condition;
    } cases[] = {
        {"Ort = Berlin", {"Ort", FilterOperator::Equal, "Berlin"}},
        {"PLZ>=50000", {"PLZ", FilterOperator::GreaterOrEqual, "50000"}},
        {"PLZ <> 1", {"PLZ", FilterOperator::NotEqual, "1"}},
        {"PLZ < 1", {"PLZ", FilterOperator::Less, "1"}},
        {"Vor Name starts with Mü", {"Vor Name", FilterOperator::StartsWith, QString::fromUtf8("Mü")}},
        {"Name NOT CONTAINS x", {"Name", FilterOperator::NotContains, "x"}},
        {"Name contains \"  a=b \"\"c\"\" \"", {"Name", FilterOperator::Contains, "  a=b \"c\" "}},
        {"Ort ends with =", {"Ort", FilterOperator::EndsWith, "="}},
        {"Telefon is not empty", {"Telefon", FilterOperator::IsNotEmpty, ""}},
        {"Telefon is empty", {"Telefon", FilterOperator::IsEmpty, ""}},
        {"Ort =", {"Ort", FilterOperator::Equal, ""}},
    };
    // Operator words match regardless of case, and the field name may contain spaces. A quoted
    // value keeps its spaces, with doubled quotes standing for one. An operator sign can be the
    // value of EndsWith, and "Ort =" gives an empty value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFilterCondition(QString::fromUtf8(c.text)), c.condition);
    }
    // These are refused: no operator, no field, words after "is empty", and a field made only of
    // spaces.
    for (const char* bad : {"Ort Berlin", "= Berlin", "Telefon is empty now", "  contains x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseFilterCondition(QLatin1String(bad)), AppError);
    }
}

// The same data as CSV and as an SQLite table: a filter selects the same records from both.
TEST(RecordFilter, SelectsTheSameRecordsFromCsvAndSqlite) {
    // The ü in München is written as UTF-8 bytes so the CSV matches the SQLite text.
    const QByteArray csv = "Name;PLZ;Ort;Telefon\n"
                           "Anna;9;Berlin;030 1\n"
                           "ben;10115;Bonn;\n"
                           "Cleo;53111;Berlin-Mitte;0228\n"
                           "Dora;80331;M\xC3\xBCnchen;\n";
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("data.sqlite"));
    RunSql(db, "CREATE TABLE t (Name TEXT, PLZ INTEGER, Ort TEXT, Telefon TEXT);"
               "INSERT INTO t VALUES ('Anna', 9, 'Berlin', '030 1'), ('ben', 10115, 'Bonn', NULL),"
               "('Cleo', 53111, 'Berlin-Mitte', '0228'), ('Dora', 80331, 'München', '');");
    const struct {
        std::vector<TFilterCondition> conditions;
        bool matchAll;
        QStringList names;
    } cases[] = {
        {{{"Ort", FilterOperator::Equal, "Berlin"}}, true, {"Anna"}},
        {{{"Ort", FilterOperator::Equal, "berlin"}}, true, {}},
        {{{"PLZ", FilterOperator::Less, "10000"}}, true, {"Anna"}}, // 9 < 10000 as numbers
        {{{"PLZ", FilterOperator::GreaterOrEqual, "53111"}}, true, {"Cleo", "Dora"}},
        {{{"PLZ", FilterOperator::NotEqual, "10115.0"}}, true, {"Anna", "Cleo", "Dora"}},
        {{{"Name", FilterOperator::Less, "Cleo"}}, true, {"Anna"}}, // "ben" sorts after "Cleo" by code
        {{{"Ort", FilterOperator::Contains, "BERLIN"}}, true, {"Anna", "Cleo"}},
        {{{"Ort", FilterOperator::NotContains, "berlin"}}, true, {"ben", "Dora"}},
        {{{"Ort", FilterOperator::StartsWith, QString::fromUtf8("mÜ")}}, true, {"Dora"}},
        {{{"Ort", FilterOperator::EndsWith, "mitte"}}, true, {"Cleo"}},
        {{{"Telefon", FilterOperator::IsEmpty, ""}}, true, {"ben", "Dora"}},
        {{{"Telefon", FilterOperator::IsNotEmpty, ""}}, true, {"Anna", "Cleo"}},
        {{{"Ort", FilterOperator::StartsWith, "Berlin"}, {"Telefon", FilterOperator::IsEmpty, ""}}, true, {}},
        {{{"Ort", FilterOperator::StartsWith, "Berlin"}, {"Telefon", FilterOperator::IsEmpty, ""}},
         false,
         {"Anna", "ben", "Cleo", "Dora"}},
        {{{"Name", FilterOperator::Equal, "Anna"}, {"PLZ", FilterOperator::Greater, "60000"}}, false, {"Anna", "Dora"}},
    };
    // Equal keeps case, while Contains, StartsWith and EndsWith ignore it, umlauts included.
    // Numbers compare as numbers, so 10115.0 equals 10115 and 9 is less than 10000. Text compares
    // by code, so lowercase ben sorts after Cleo. IsEmpty covers both NULL and empty text. With
    // MatchAll false, a record that meets any condition is accepted.
    for (const auto& c : cases) {
        TRecordFilter filter;
        filter.Conditions = c.conditions;
        filter.MatchAll = c.matchAll;
        CsvOptions csvOptions;
        csvOptions.Filter = filter;
        SqliteOptions sqliteOptions;
        sqliteOptions.Filter = filter;
        // Both sources are built for every case because the filter is part of the options given at
        // opening.
        const auto fromCsv = TCsvRecordSource::FromBytes(csv, QStringLiteral("data.csv"), csvOptions);
        const auto fromSqlite = TSqliteRecordSource::Open(db, sqliteOptions);
        for (TRecordSource* source :
             {static_cast<TRecordSource*>(fromCsv.get()), static_cast<TRecordSource*>(fromSqlite.get())}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3, %4")
                             .arg(c.conditions[0].Field,
                                  QLatin1String(FilterOperatorInfo(c.conditions[0].Operator).Key),
                                  c.conditions[0].Value, source->Origin())
                             .toStdString());
            QStringList names;
            for (const QString& record : AllRecords(*source))
                names << record.section(u'|', 0, 0);
            EXPECT_EQ(names, c.names);
            // RecordCount counts only the records that pass the filter.
            EXPECT_EQ(source->RecordCount(), c.names.size());
        }
    }
}

TEST(RecordFilter, FilteredCsvGoesToAnyRecord) {
    QByteArray bytes = "Nr,Gerade\n";
    for (int i = 1; i <= 500; ++i)
        bytes += QByteArray::number(i) + (i % 2 ? ",nein\n" : ",ja\n");
    CsvOptions options;
    options.Filter.Conditions = {{"Gerade", FilterOperator::Equal, "ja"}};
    const auto source = TCsvRecordSource::FromBytes(bytes, QStringLiteral("data.csv"), options);
    EXPECT_EQ(source->RecordCount(), 250);
    // 250 matching records at one index place per 64 give (250 + 63) / 64 = 4 places, so the index
    // counts filtered records.
    EXPECT_EQ(source->IndexEntries(), 4);
    for (const int number : {200, 65, 64, 250, 1}) {
        source->SetRecordNumber(number);
        EXPECT_EQ(source->FieldText(0), QString::number(2 * number));
        EXPECT_EQ(source->Position(), QStringLiteral("line %1").arg(2 * number + 1));
    }
    options.Filter.Conditions = {{"Ungerade", FilterOperator::Equal, "ja"}};
    // A filter on a field the header lacks is refused when the source is built.
    EXPECT_EQ(RecordErrorOf([&] { TCsvRecordSource::FromBytes(bytes, QStringLiteral("data.csv"), options); }).message(),
              QStringLiteral("data.csv: has no field \"Ungerade\" for the filter"));
}
