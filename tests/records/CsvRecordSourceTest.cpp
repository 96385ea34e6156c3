/*
 * Tests TCsvRecordSource, which reads CSV from bytes or a file and detects the delimiter and the
 * encoding unless CsvOptions chooses them. It takes a header line and gives records through a
 * cursor (First, Next, SetRecordNumber, Eof), with fields found by name regardless of case.
 * Failures are TRecordSourceError values whose message names the file and, where it applies, the
 * line; a missing file is a TMissingDataFileError. Expected records are written as their field
 * values joined with '|'.
 */
#include "RecordTestSupport.h"
#include "common/TestSupport.h"

#include "records/TCsvRecordSource.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CsvDialectCase {
    const char* name;
    QByteArray bytes;
    char delimiter;
    TextEncoding encoding;
    QStringList fields;
    QStringList records;
};

std::unique_ptr<TCsvRecordSource> CsvOf(const QByteArray& bytes, const CsvOptions& options = {}) {
    // Every source here is named data.csv, which is how the error messages below begin.
    return TCsvRecordSource::FromBytes(bytes, QStringLiteral("data.csv"), options);
}

} // namespace

TEST(CsvRecordSource, ReadsTheDialectsPeopleWrite) {
    const QString mueller = QString::fromUtf8("Müller");
    // Each case fixes the detected delimiter, the encoding, the header and the records together.
    // Semicolons win over the commas inside "1,5". The single bytes 0xFC for ü and 0x80 for € are
    // read as Windows-1252. A CR LF inside a quoted field comes back as a plain line feed.
    const std::vector<CsvDialectCase> cases = {
        {"comma, LF",
         "Name,Ort\nAnna,Berlin\nBen,Bonn\n",
         ',',
         TextEncoding::Utf8,
         {"Name", "Ort"},
         {"Anna|Berlin", "Ben|Bonn"}},
        {"semicolon, CR LF, BOM, no final break",
         "\xEF\xBB\xBFName;Ort\r\nM\xC3\xBCller;K\xC3\xB6ln\r\nBen;Bonn",
         ';',
         TextEncoding::Utf8,
         {"Name", "Ort"},
         {mueller + QString::fromUtf8("|Köln"), "Ben|Bonn"}},
        {"tab", "Name\tBetrag\nAnna\t1,5\n", '\t', TextEncoding::Utf8, {"Name", "Betrag"}, {"Anna|1,5"}},
        {"Windows-1252 bytes",
         "Name;Preis\nM\xFCller;5 \x80\n",
         ';',
         TextEncoding::Windows1252,
         {"Name", "Preis"},
         {mueller + QString::fromUtf8("|5 €")}},
        {"quotes: delimiter, doubled quote, line breaks",
         "Name,Zeilen\n\"Doe, Jane\",\"a \"\"b\"\"\r\nc\nd\"\n",
         ',',
         TextEncoding::Utf8,
         {"Name", "Zeilen"},
         {"Doe, Jane|a \"b\"\nc\nd"}},
        {"commas inside values, semicolon fields",
         "Name;Betrag;Ort\nAnna;1,5;Berlin, Mitte\nBen;2,25;Bonn\n",
         ';',
         TextEncoding::Utf8,
         {"Name", "Betrag", "Ort"},
         {"Anna|1,5|Berlin, Mitte", "Ben|2,25|Bonn"}},
        {"blank lines are no records",
         "A,B\n\n1,2\r\n\r\n3,4\n\n",
         ',',
         TextEncoding::Utf8,
         {"A", "B"},
         {"1|2", "3|4"}},
        {"empty fields, quoted empty, final delimiter",
         "A,B,C\n,\"\",\nx,,z\n",
         ',',
         TextEncoding::Utf8,
         {"A", "B", "C"},
         {"||", "x||z"}},
        {"CR line ends", "A;B\r1;2\r3;4\r", ';', TextEncoding::Utf8, {"A", "B"}, {"1|2", "3|4"}},
        {"a quote inside an unquoted field",
         "Size,Name\n5\" disk,x\n",
         ',',
         TextEncoding::Utf8,
         {"Size", "Name"},
         {"5\" disk|x"}},
        {"one column", "Name\nAnna\nBen\n", ',', TextEncoding::Utf8, {"Name"}, {"Anna", "Ben"}},
        {"header names trimmed, empty ones numbered",
         " Name , ,Ort\na,b,c\n",
         ',',
         TextEncoding::Utf8,
         {"Name", "Field 2", "Ort"},
         {"a|b|c"}},
    };
    for (const CsvDialectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = CsvOf(c.bytes);
        EXPECT_EQ(source->Delimiter(), c.delimiter);
        EXPECT_EQ(source->Encoding(), c.encoding);
        EXPECT_EQ(FieldNames(*source), c.fields);
        EXPECT_EQ(source->RecordCount(), c.records.size());
        EXPECT_EQ(AllRecords(*source), c.records);
    }
}

TEST(CsvRecordSource, ChosenDelimiterAndEncodingOverrideDetection) {
    CsvOptions options;
    options.Delimiter = ',';
    options.Encoding = TextEncoding::Windows1252;
    // UTF-8 bytes read as Windows-1252 on purpose, semicolons kept inside the values.
    const auto source = CsvOf("A;B,C\nx;y,\xC3\xA4\n", options);
    EXPECT_EQ(FieldNames(*source), QStringList({"A;B", "C"}));
    EXPECT_EQ(AllRecords(*source), QStringList({QString::fromUtf8("x;y|Ã¤")}));
}

TEST(CsvRecordSource, MalformedFilesNameTheLine) {
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 line;
        const char* what;
    } cases[] = {
        {"quote never closed", "A,B\n1,2\n3,\"open\n4,5\n", 3, "the quoted field 2 is not closed"},
        {"text after a closing quote", "A,B\n\"x\"y,2\n", 2, "text follows the closing quote of field 1"},
        {"more fields than the header", "A,B\n1,2\n1,2,3\n", 3, "the record has 3 fields, the header 2"},
        {"fewer fields, after a record over two lines", "A,B\n\"1\n1\",2\n3\n", 4,
         "the record has 1 fields, the header 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRecordSourceError e = RecordErrorOf([&] { CsvOf(c.bytes); });
        EXPECT_EQ(e.PlaceKind(), TRecordSourceError::Place::Line);
        EXPECT_EQ(e.PlaceNumber(), c.line);
        EXPECT_EQ(e.What(), QLatin1String(c.what));
        // The message joins the file, the line and the cause as "data.csv, line N: cause".
        EXPECT_EQ(e.message(), QStringLiteral("data.csv, line %1: %2").arg(c.line).arg(QLatin1String(c.what)));
    }
}

TEST(CsvRecordSource, FilesWithoutRecordsAreRefused) {
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"", "data.csv: is empty"},
        {"\xEF\xBB\xBF", "data.csv: is empty"},
        {"\n\r\n\n", "data.csv: is empty"},
        {"Name,Ort\n", "data.csv: has a header line but no records"},
        {"Name,Ort\n\n\n", "data.csv: has a header line but no records"},
        {"\xFF\xFEN\0a\0", "data.csv: is UTF-16 text; save it as UTF-8 (or Windows-1252) text"},
    };
    // Empty input, a lone UTF-8 byte order mark and blank lines alone all count as empty. A header
    // followed only by blank lines has no records, and bytes starting FF FE are refused as UTF-16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(RecordErrorOf([&] { CsvOf(c.bytes); }).message(), QLatin1String(c.message));
    }
}

TEST(CsvRecordSource, AFieldOfTenMegabytesIsRefusedWithItsLine) {
    QByteArray bytes = "Name,Notiz\nAnna,kurz\nBen,\"";
    bytes += QByteArray(10 << 20, 'x');
    bytes += "\"\n";
    const TRecordSourceError e = RecordErrorOf([&] { CsvOf(bytes); });
    EXPECT_EQ(e.message(), QStringLiteral("data.csv, line 3: field 2 is longer than 1 MB"));

    // Just below the limit the field is read whole.
    QByteArray fits = "Name,Notiz\nBen,";
    // A field of exactly kMaxFieldBytes, unquoted and without a final line break, is still read
    // whole.
    fits += QByteArray(kMaxFieldBytes, 'y');
    const auto source = CsvOf(fits);
    source->First();
    EXPECT_EQ(source->FieldByName(QStringLiteral("Notiz"))->Text().size(), kMaxFieldBytes);
}

TEST(CsvRecordSource, GoesToAnyRecordAcrossItsIndex) {
    QByteArray bytes = "Nr,Text\n";
    for (int i = 1; i <= 200; ++i) {
        // Every tenth record spans two lines, so lines and records part ways.
        bytes += QByteArray::number(i) + (i % 10 == 0 ? ",\"a\nb\"\n" : ",a\n");
    }
    const auto source = CsvOf(bytes);
    ASSERT_EQ(source->RecordCount(), 200);
    // The 200 records give 4 entries in the index.
    EXPECT_EQ(source->IndexEntries(), 4);
    // Before any move, the record number is 0.
    EXPECT_EQ(source->RecordNumber(), 0);

    const auto lineOf = [](int record) { return 1 + record + (record - 1) / 10; };
    // The numbers jump back and forth across index entries.
    for (const int number : {130, 64, 65, 1, 200, 129, 128}) {
        SCOPED_TRACE(number);
        source->SetRecordNumber(number);
        EXPECT_FALSE(source->Eof());
        EXPECT_EQ(source->RecordNumber(), number);
        EXPECT_EQ(source->FieldByName(QStringLiteral("Nr"))->Text(), QString::number(number));
        EXPECT_EQ(source->Position(), QStringLiteral("line %1").arg(lineOf(number)));
    }
    // From record 128, Next goes to 129.
    source->Next();
    EXPECT_EQ(source->FieldByName(QStringLiteral("nr"))->Text(), QStringLiteral("129")) << "names ignore case";
    source->SetRecordNumber(200);
    source->Next();
    EXPECT_TRUE(source->Eof());
    // Next at the end stays at Eof.
    source->Next();
    EXPECT_TRUE(source->Eof());

    // Record numbers run from 1 to 200, so 0, 201 and -1 are each refused with the record count.
    for (const qint64 outside : {qint64(0), qint64(201), qint64(-1)}) {
        const TRecordSourceError e = RecordErrorOf([&] { source->SetRecordNumber(outside); });
        EXPECT_EQ(e.message(),
                  QStringLiteral("data.csv: there is no record %1; the data has 200 records").arg(outside));
    }
    // An unknown name gives a null field rather than an error.
    EXPECT_FALSE(source->FieldByName(QStringLiteral("Missing")));

    // After Release the source is empty: Eof, no fields, no records, and First cannot move.
    source->Release();
    EXPECT_TRUE(source->Eof());
    EXPECT_TRUE(source->Fields().empty());
    EXPECT_EQ(source->RecordCount(), 0);
    source->First();
    EXPECT_TRUE(source->Eof());
}

TEST(CsvRecordSource, EqualHeaderNamesFindTheFirst) {
    // An exact match wins; otherwise the first field equal regardless of case is found. "name"
    // finds field 2, and "NAME" finds field 1.
    const auto source = CsvOf("Name,name,Name\n1,2,3\n");
    source->First();
    EXPECT_EQ(source->FieldByName(QStringLiteral("Name"))->Text(), QStringLiteral("1"));
    EXPECT_EQ(source->FieldByName(QStringLiteral("name"))->Text(), QStringLiteral("2"));
    EXPECT_EQ(source->FieldByName(QStringLiteral("NAME"))->Text(), QStringLiteral("1"));
}

TEST(CsvRecordSource, MissingFileAndFolderAreNamed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.csv"));
    try {
        // Open on a missing path throws TMissingDataFileError carrying that path.
        TCsvRecordSource::Open(missing);
        FAIL() << "no error";
    } catch (const TMissingDataFileError& e) {
        EXPECT_EQ(e.Path(), missing);
        EXPECT_EQ(e.message(), missing + QStringLiteral(": the data file is missing"));
    }
    // A folder given as the path is refused with its own cause.
    EXPECT_EQ(RecordErrorOf([&] { TCsvRecordSource::Open(dir.path()); }).What(),
              QStringLiteral("is a folder, not a data file"));
}
