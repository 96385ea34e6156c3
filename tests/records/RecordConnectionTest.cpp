/*
 * Checks the document's saved data connection. Writing the settings to bytes and reading them back
 * gives the same connection for each kind. The data file is found beside a moved document or at
 * its old path, and opening follows the saved filter, tags and table. Damaged bytes are refused
 * with a reason. FullCsvConnection fills every CSV setting, including a non-ASCII field name, so
 * the round trip covers all of them. Paths are written against one document folder and read back
 * against another, which is how a moved document is modelled here.
 */
#include "RecordTestSupport.h"
#include "common/TestSupport.h"

#include "platform/AppError.h"
#include "records/RecordSources.h"
#include "records/TSqliteRecordSource.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TRecordConnection FullCsvConnection(const QString& path) {
    TRecordConnection connection;
    connection.Kind = RecordSourceKind::Csv;
    connection.Path = path;
    connection.Delimiter = ';';
    connection.Encoding = TextEncoding::Windows1252;
    connection.Filter.Conditions = {{QString::fromUtf8("Straße"), FilterOperator::StartsWith, QStringLiteral("Haupt")},
                                    {QStringLiteral("PLZ"), FilterOperator::IsNotEmpty, QString()}};
    // With MatchAll false, the two conditions are alternatives.
    connection.Filter.MatchAll = false;
    connection.FieldTags = {{QStringLiteral("Betrag"), 7}, {QStringLiteral("Name"), 12}};
    return connection;
}

} // namespace

TEST(RecordConnection, SettingsReadBackAsWritten) {
    QTemporaryDir dir;
    const QString documentFolder = dir.filePath(QStringLiteral("labels"));
    QDir().mkpath(documentFolder);
    // Folder and file names with spaces and umlauts test how paths are stored in the written
    // settings.
    const QString data = dir.filePath(QString::fromUtf8("daten/Adressen äö.csv"));
    QDir().mkpath(dir.filePath(QStringLiteral("daten")));
    WriteFile(data, "x\n1\n");

    TRecordConnection numbers;
    numbers.Kind = RecordSourceKind::Numbers;
    numbers.Range = ParseNumberRange(QStringLiteral("0010..0001/3"));
    TRecordConnection sqlite;
    sqlite.Kind = RecordSourceKind::Sqlite;
    sqlite.Path = data;
    // A table name with quotes and a space must survive the round trip unchanged.
    sqlite.Table = QStringLiteral("Kunden \"2024\"");
    for (const TRecordConnection& connection : {FullCsvConnection(data), numbers, sqlite}) {
        const QByteArray bytes = WriteConnectionSettings(connection, documentFolder);
        // Every written form starts with these marker bytes and version 1, and the
        // damaged-settings cases below depend on that.
        EXPECT_TRUE(bytes.startsWith("KLDC\x01"));
        EXPECT_EQ(ReadConnectionSettings(bytes, documentFolder), connection);
    }
}

TEST(RecordConnection, TheDataFileIsFoundBesideAMovedDocumentOrWhereItWas) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("old/daten"));
    const QString oldData = dir.filePath(QStringLiteral("old/daten/adressen.csv"));
    WriteFile(oldData, "Name\nAnna\n");
    // The settings are written against the old folder, and each check reads them against a
    // different folder.
    const QByteArray bytes = WriteConnectionSettings(FullCsvConnection(oldData), dir.filePath(QStringLiteral("old")));

    // The document moved alone: the data is still where it was.
    EXPECT_EQ(ReadConnectionSettings(bytes, dir.filePath(QStringLiteral("elsewhere"))).Path, oldData);

    // The folder moved with the document and its data.
    QDir(dir.path()).rename(QStringLiteral("old"), QStringLiteral("new"));
    const QString newData = dir.filePath(QStringLiteral("new/daten/adressen.csv"));
    // After the rename the old path is gone, so the file is found at the same place relative to
    // the new document folder.
    EXPECT_EQ(ReadConnectionSettings(bytes, dir.filePath(QStringLiteral("new"))).Path, newData);

    // Gone from both places: the document opens, the source names the file it misses.
    QFile::remove(newData);
    const TRecordConnection lost = ReadConnectionSettings(bytes, dir.filePath(QStringLiteral("new")));
    // When neither place has the file, reading still succeeds and keeps the old path. Only opening
    // fails, and it names that path.
    EXPECT_EQ(lost.Path, oldData);
    try {
        OpenRecordSource(lost);
        FAIL() << "opened";
    } catch (const TMissingDataFileError& e) {
        EXPECT_EQ(e.Path(), oldData);
    }
}

TEST(RecordConnection, OpensEachKindWithItsSettings) {
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("preise.txt"));
    WriteFile(csvPath, "Name;Betrag\nKaffee;1234,5\nTee;2\n");
    TRecordConnection csv;
    // Kind and delimiter are left unset. The default kind opens this file as CSV, and the
    // semicolon is found from the data.
    csv.Path = csvPath;
    csv.Filter.Conditions = {{QStringLiteral("Betrag"), FilterOperator::Greater, QStringLiteral("100")}};
    // Tags match field names regardless of case. A tag for a field the file lacks is dropped
    // without an error.
    csv.FieldTags = {{QStringLiteral("betrag"), 7}, {QStringLiteral("Unknown"), 3}};
    const auto source = OpenRecordSource(ReadConnectionSettings(WriteConnectionSettings(csv, dir.path()), dir.path()));
    // Betrag > 100 compares 1234,5 as a number, so only Kaffee passes.
    EXPECT_EQ(AllRecords(*source), QStringList({"Kaffee|1234,5"}));
    EXPECT_EQ(source->FieldTag(1), 7);
    EXPECT_EQ(source->FieldTag(0), 0);

    const QString dbPath = dir.filePath(QStringLiteral("kunden.data"));
    RunSql(dbPath, "CREATE TABLE a (x); CREATE TABLE b (y); INSERT INTO b VALUES (42);");
    // The .data file is classed as SQLite by its content. new.sqlite does not exist and still
    // comes out as SQLite.
    EXPECT_EQ(RecordSourceKindForFile(dbPath), RecordSourceKind::Sqlite);
    EXPECT_EQ(RecordSourceKindForFile(csvPath), RecordSourceKind::Csv);
    EXPECT_EQ(RecordSourceKindForFile(dir.filePath(QStringLiteral("new.sqlite"))), RecordSourceKind::Sqlite);
    TRecordConnection db;
    db.Kind = RecordSourceKind::Sqlite;
    db.Path = dbPath;
    // With two tables the table must be named, and b holds the one row.
    db.Table = QStringLiteral("b");
    EXPECT_EQ(AllRecords(*OpenRecordSource(db)), QStringList({"42"}));

    TRecordConnection numbers;
    numbers.Kind = RecordSourceKind::Numbers;
    numbers.Range = ParseNumberRange(QStringLiteral("1..3"));
    EXPECT_EQ(AllRecords(*OpenRecordSource(numbers)), QStringList({"1", "2", "3"}));
}

TEST(RecordConnection, DamagedSettingsAreRefusedWithAReason) {
    const QByteArray good = WriteConnectionSettings(FullCsvConnection(QStringLiteral("/data/a.csv")), QString());
    QByteArray longer = good;
    longer[9] = char(0x7f); // the first entry's size far beyond the bytes
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "they were not written by this program"},
        {"other bytes", "TPF0\x01\x02\x03", "they were not written by this program"},
        {"newer version", "KLDC\x02", "they were written by a newer version of the program"},
        {"no kind", "KLDC\x01", "the kind of data is missing"},
        {"unknown kind", QByteArray("KLDC\x01\x01\x01\0\0\0\x09", 11), "the kind of data is unknown"},
        {"cut off", good.left(good.size() - 3), "an entry is longer than the data"},
        {"entry head cut off", good.left(7), "an entry is cut off"},
        {"size beyond the bytes", longer, "an entry is longer than the data"},
        {"no file", QByteArray("KLDC\x01\x01\x01\0\0\0\x01", 11), "the data file is missing from them"},
        {"numbers without range", QByteArray("KLDC\x01\x01\x01\0\0\0\x03", 11), "the range is missing"},
        {"bad range",
         QByteArray("KLDC\x01\x01\x01\0\0\0\x03\x09\x05\0\0\0"
                    "1..0x",
                    21),
         "The range \"1..0x\" is not of the form FROM..TO or FROM..TO/STEP (e.g. 1..100/2)."},
    };
    // Every reason is wrapped in the same sentence. The bad-range case carries the range parser's
    // own message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadConnectionSettings(c.bytes, QString());
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("The document's data connection cannot be read: %1.").arg(QLatin1String(c.reason)));
        }
    }
    // Entries a later version adds are passed over.
    QByteArray withUnknown = good;
    // An extra entry with an unknown tag is appended after the known ones. It must be passed over,
    // leaving the result equal to reading the unchanged bytes.
    withUnknown.append(QByteArray("\xC8\x02\0\0\0ab", 7));
    EXPECT_EQ(ReadConnectionSettings(withUnknown, QString()), ReadConnectionSettings(good, QString()));
}
