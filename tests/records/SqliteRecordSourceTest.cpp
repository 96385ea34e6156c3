/*
 * Checks the SQLite record source against a fixture database that has a typed table, a view and
 * names containing quotes. It covers field types and values, moving between records, choosing a
 * table, and keeping user text out of SQL. It also covers messages for bad, locked or endless
 * inputs and for oversized values. SetUp builds the database fresh in a temporary directory for
 * each test, and Open passes a table and a filter through SqliteOptions.
 */
#include "RecordTestSupport.h"
#include "common/TestSupport.h"

#include "records/TSqliteRecordSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SqliteRecordSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("adressen.sqlite"));
        // The last row has a NULL name and an integer in the REAL column. The view and the quoted
        // table give name lookup and quoting something to work on.
        RunSql(path, "CREATE TABLE Adressen (Name TEXT, PLZ INTEGER, Betrag REAL, Ort VARCHAR(40), Bild BLOB);"
                     "INSERT INTO Adressen VALUES ('Anna', 10115, 12.5, 'Berlin', NULL);"
                     "INSERT INTO Adressen VALUES ('Ben', 53111, 1234.567, 'Bonn', x'00ff');"
                     "INSERT INTO Adressen VALUES ('Cleo', 10117, NULL, 'Berlin', NULL);"
                     "INSERT INTO Adressen VALUES (NULL, 80331, 3, 'München', NULL);"
                     "CREATE VIEW Berliner AS SELECT Name, PLZ FROM Adressen WHERE Ort = 'Berlin';"
                     "CREATE TABLE \"we\"\"ird\" (\"a\"\"b\" TEXT); INSERT INTO \"we\"\"ird\" VALUES ('quoted');");
    }
    std::unique_ptr<TSqliteRecordSource> Open(const QString& table, const TRecordFilter& filter = {}) {
        SqliteOptions options;
        options.Table = table;
        options.Filter = filter;
        return TSqliteRecordSource::Open(path, options);
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(SqliteRecordSourceTest, ReadsATableWithItsTypes) {
    const auto source = Open(QStringLiteral("Adressen"));
    EXPECT_EQ(FieldNames(*source), QStringList({"Name", "PLZ", "Betrag", "Ort", "Bild"}));
    std::vector<FieldType> types;
    for (const TFieldInfo& field : source->Fields())
        types.push_back(field.Type);
    // Types follow the declared column types: VARCHAR(40) reads as Text and BLOB as Blob.
    EXPECT_EQ(types, std::vector<FieldType>(
                         {FieldType::Text, FieldType::Integer, FieldType::Float, FieldType::Text, FieldType::Blob}));
    EXPECT_EQ(source->RecordCount(), 4);
    // A BLOB and a NULL both show as empty text, and the 3 stored in the REAL column shows as 3.0.
    EXPECT_EQ(AllRecords(*source), QStringList({"Anna|10115|12.5|Berlin|", "Ben|53111|1234.567|Bonn|",
                                                "Cleo|10117||Berlin|", QString::fromUtf8("|80331|3.0|München|")}));

    source->SetRecordNumber(2);
    // Field names are looked up regardless of case, and text that is not a number gives no Number.
    EXPECT_EQ(source->FieldByName(QStringLiteral("betrag"))->Number(), 1234.567);
    EXPECT_EQ(source->FieldByName(QStringLiteral("Ort"))->Number(), std::nullopt);
    source->SetRecordNumber(3);
    EXPECT_EQ(source->FieldByName(QStringLiteral("Betrag"))->Number(), std::nullopt) << "NULL";
    // A NULL value gives no number and empty text.
    EXPECT_EQ(source->FieldByName(QStringLiteral("Betrag"))->Text(), QString());
    source->Next();
    EXPECT_EQ(source->RecordNumber(), 4);
    // SQLite places are named by record number, not by line.
    EXPECT_EQ(source->Position(), QStringLiteral("record 4"));
    source->Next();
    EXPECT_TRUE(source->Eof());
    // After Eof, jumping back to record 1 still works, while a number past the four records
    // throws.
    source->SetRecordNumber(1);
    EXPECT_EQ(source->FieldText(0), QStringLiteral("Anna"));
    EXPECT_THROW(source->SetRecordNumber(5), TRecordSourceError);
}

TEST_F(SqliteRecordSourceTest, ReadsAViewAndNamesThatNeedQuoting) {
    const auto view = Open(QStringLiteral("berliner"));
    // The table name is matched regardless of case and reported in its stored spelling.
    EXPECT_EQ(view->Table(), QStringLiteral("Berliner"));
    EXPECT_EQ(AllRecords(*view), QStringList({"Anna|10115", "Cleo|10117"}));

    const auto weird = Open(QStringLiteral("we\"ird"));
    EXPECT_EQ(FieldNames(*weird), QStringList({"a\"b"}));
    EXPECT_EQ(AllRecords(*weird), QStringList({"quoted"}));
    // Identifiers are quoted with inner quotes doubled. The offset is a bound parameter, and LIMIT
    // -1 means no limit in SQLite.
    EXPECT_EQ(weird->Sql(), QStringLiteral("SELECT * FROM \"we\"\"ird\" LIMIT -1 OFFSET ?"));

    const std::vector<SqliteTableInfo> tables = TSqliteRecordSource::Tables(path);
    QStringList listed;
    for (const SqliteTableInfo& table : tables)
        listed << table.Name + (table.IsView ? QStringLiteral(" (view)") : QString());
    // Tables and views are listed together, and views are marked as such.
    EXPECT_EQ(listed, QStringList({"Adressen", "Berliner (view)", "we\"ird"}));
}

TEST_F(SqliteRecordSourceTest, TheTableMustBeChosenWhenThereAreSeveral) {
    // Without a table name, a file with several tables and views is refused and the message lists
    // them. A file with a single table has it chosen automatically.
    EXPECT_EQ(RecordErrorOf([&] { Open(QString()); }).What(),
              QStringLiteral("has several tables and views; choose one of: Adressen, Berliner, we\"ird"));
    const QString single = dir.filePath(QStringLiteral("single.db"));
    RunSql(single, "CREATE TABLE Only (x); INSERT INTO Only VALUES (1);");
    const auto source = TSqliteRecordSource::Open(single);
    EXPECT_EQ(source->Table(), QStringLiteral("Only"));
    EXPECT_EQ(AllRecords(*source), QStringList({"1"}));
}

TEST_F(SqliteRecordSourceTest, TextOfTheUserNeverBecomesSql) {
    // A table name that tries to close the quote finds no table; the data stays untouched.
    const TRecordSourceError table =
        RecordErrorOf([&] { Open(QStringLiteral("Adressen\"; DROP TABLE Adressen; --")); });
    // The whole text is taken as one name, so no table matches and the message quotes it
    // unchanged.
    EXPECT_EQ(table.What(), QStringLiteral("has no table or view \"Adressen\"; DROP TABLE Adressen; --\""));

    TRecordFilter filter;
    filter.Conditions = {{QStringLiteral("Name"), FilterOperator::Equal, QStringLiteral("x' OR '1'='1")}};
    // The value is bound as a parameter, so the quotes in it are compared only as text.
    EXPECT_EQ(Open(QStringLiteral("Adressen"), filter)->RecordCount(), 0);
    filter.Conditions = {{QStringLiteral("Name"), FilterOperator::Contains, QStringLiteral("%")}};
    EXPECT_EQ(Open(QStringLiteral("Adressen"), filter)->RecordCount(), 0) << "a wildcard is only a character";

    // A field name that is not among the columns is refused, and the message quotes the whole text
    // as the name.
    filter.Conditions = {{QStringLiteral("Name\" FROM Adressen; --"), FilterOperator::IsEmpty, QString()}};
    EXPECT_EQ(RecordErrorOf([&] { Open(QStringLiteral("Adressen"), filter); }).What(),
              QStringLiteral("has no field \"Name\" FROM Adressen; --\" in \"Adressen\" for the filter"));

    filter.Conditions = {{QStringLiteral("ort"), FilterOperator::Equal, QStringLiteral("Berlin")},
                         {QStringLiteral("PLZ"), FilterOperator::Greater, QStringLiteral("10116")}};
    const auto source = Open(QStringLiteral("Adressen"), filter);
    // The field "ort" is written with its stored name "Ort". Each condition becomes a function
    // call with two bound parameters around the quoted column, joined by AND.
    EXPECT_EQ(source->Sql(), QStringLiteral("SELECT * FROM \"Adressen\" WHERE kartello_filter(?, \"Ort\", ?) AND "
                                            "kartello_filter(?, \"PLZ\", ?) LIMIT -1 OFFSET ?"));
    EXPECT_EQ(AllRecords(*source), QStringList({"Cleo|10117||Berlin|"}));
    // Afterwards the table still holds Anna as its first row.
    EXPECT_EQ(AllRecords(*Open(QStringLiteral("Adressen")))[0], QStringLiteral("Anna|10115|12.5|Berlin|"));
}

TEST_F(SqliteRecordSourceTest, BadFilesGetClearMessages) {
    const QString text = dir.filePath(QStringLiteral("text.sqlite"));
    WriteFile(text, QByteArray("Name,Ort\n").repeated(200));
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    // SQLite opens a zero-length file as an empty database, which is why this case reports no
    // tables.
    WriteFile(empty, {});
    // Pages after the first overwritten: the schema reads, the table's pages do not.
    const QString damaged = dir.filePath(QStringLiteral("damaged.sqlite"));
    RunSql(damaged, "PRAGMA page_size=1024; CREATE TABLE t (a TEXT);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                    "INSERT INTO t SELECT printf('value %d', i) FROM n;");
    QByteArray bytes = ReadFile(damaged);
    // Starting at offset 2048, two 1024-byte pages in, every seventh byte is overwritten.
    for (qsizetype i = 2048; i < bytes.size(); i += 7)
        bytes[i] = char(0xA5);
    WriteFile(damaged, bytes);

    const struct {
        QString file;
        const char* table;
        const char* what;
    } cases[] = {
        {text, "", "is not an SQLite database"},
        {empty, "", "contains no tables or views"},
        {path, "Kunden", "has no table or view \"Kunden\""},
        {damaged, "t", "is damaged (database disk image is malformed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TRecordSourceError e = RecordErrorOf([&] {
            SqliteOptions options;
            options.Table = QLatin1String(c.table);
            const auto source = TSqliteRecordSource::Open(c.file, options);
            // All records are read so that damage in the table's pages is found, not just problems
            // at opening.
            AllRecords(*source);
        });
        // Each error names the file it came from.
        EXPECT_EQ(e.Origin(), c.file);
        EXPECT_EQ(e.What(), QLatin1String(c.what));
    }
    // A path with no file behind it gives the missing-file error.
    EXPECT_THROW(TSqliteRecordSource::Open(dir.filePath(QStringLiteral("gone.sqlite"))), TMissingDataFileError);
}

TEST_F(SqliteRecordSourceTest, ALockedDatabaseIsReportedAfterAShortWait) {
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    // The open writer holds an exclusive transaction, which locks readers out until the rollback.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; UPDATE Adressen SET PLZ = 1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    SqliteOptions options;
    options.Table = QStringLiteral("Adressen");
    // A 50 ms busy wait keeps the test short.
    options.BusyTimeoutMs = 50;
    const TRecordSourceError e = RecordErrorOf([&] { TSqliteRecordSource::Open(path, options); });
    EXPECT_EQ(e.What(), QStringLiteral("is locked by another program; try again when it has finished writing"));
    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // Once the writer is gone, the same options open normally, and the rolled-back update leaves
    // four records.
    EXPECT_EQ(TSqliteRecordSource::Open(path, options)->RecordCount(), 4);
}

TEST_F(SqliteRecordSourceTest, AViewWithoutEndIsStopped) {
    // This recursive view has no stop condition, so it yields rows without end.
    RunSql(path,
           "CREATE VIEW Endless AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n;");
    SqliteOptions options;
    options.Table = QStringLiteral("Endless");
    // 200 ms shows in the message as 0.2 seconds, and the stop comes during Open itself.
    options.TimeLimitMs = 200;
    EXPECT_EQ(RecordErrorOf([&] { TSqliteRecordSource::Open(path, options); }).What(),
              QStringLiteral("took longer than 0.2 seconds to read, so reading was stopped"));
}

TEST_F(SqliteRecordSourceTest, AHugeValueIsRefusedWithItsRecord) {
    RunSql(path, "CREATE TABLE Notes (Name TEXT, Notiz TEXT);"
                 "INSERT INTO Notes VALUES ('a', 'short');"
                 "INSERT INTO Notes VALUES ('b', printf('%.*c', 2000000, 'x'));");
    const auto source = Open(QStringLiteral("Notes"));
    source->SetRecordNumber(2);
    EXPECT_EQ(source->FieldText(0), QStringLiteral("b"));
    // The long field fails only when its text is asked for, while the record and its other field
    // read normally. The message gives the path, the record and the field name.
    const TRecordSourceError e = RecordErrorOf([&] { source->FieldText(1); });
    EXPECT_EQ(e.message(), path + QStringLiteral(", record 2: the field \"Notiz\" is longer than 1 MB"));
}
