/*
 * Builds a merge label in process, writes semicolon-separated data, runs the "merge" verb and
 * reads the resulting PDF back with pdftotext and pdfinfo. MergeLabel ties a rich text to the Name
 * and City columns and an EAN-13 barcode to Code. Csv makes numbered records and can place one
 * value the barcode refuses. The tests check the count printed on standard output, the records
 * listed on standard error and the exit code.
 */
#include "barcode/TQDBarcode.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "common/ToolRun.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TBarcode.h"
#include "figures/TRTFText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// address-3x7.lab's sheet with one design: the fields Name and City in a rich text and Code as
// an EAN-13.
QString MergeLabel(const QTemporaryDir& dir) {
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath("address-3x7.lab"));
    // Only the fixture's sheet is kept; dropping its designs leaves "Data" as the sole design.
    doc.ClearDesigns();
    TEinzelEtikett& design = doc.AddDesign(QStringLiteral("Data"));
    auto text = MakeFigure<TRTFText>(&doc, 32, 10, 60, 12);
    // Each \field group names its column in fldinst; merged output such as "Person 1 in Town 1"
    // shows the fldrslt placeholders replaced.
    text->SetRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                "{\\field{\\*\\fldinst Name}{\\fldrslt <Name>}} in "
                                "{\\field{\\*\\fldinst City}{\\fldrslt <City>}}}"));
    design.AddFigure(std::move(text));
    auto barcode = MakeFigure<TBarcode>(&doc, 32, 28, 40, 14);
    barcode->Engine().SetBarcodeType(1);
    barcode->Engine().SetText(QStringLiteral("400638133393"));
    // Ties the barcode to the Code column, so each record's third value becomes its data.
    barcode->Engine().SetFieldName(QStringLiteral("Code"));
    design.AddFigure(std::move(barcode));
    const QString path = dir.filePath("merge.lab");
    TEtikettFiler(doc).SaveToFile(path);
    return path;
}

// Writes one line per record, numbered from 1; the default refusedRecord of 0 matches none, while
// Csv(10, 4) gives record 4 the value 12AB.
QString Csv(int records, int refusedRecord = 0) {
    QString csv = QStringLiteral("Name;City;Code\n");
    for (int i = 1; i <= records; ++i)
        csv += QStringLiteral("Person %1;Town %1;%2\n").arg(i).arg(i == refusedRecord ? "12AB" : "400638133393");
    return csv;
}

QString PdfText(const QString& pdf) {
    // With "-" as the output, pdftotext writes the text to standard output.
    return QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"}).out);
}

} // namespace

TEST(MergeCli, PrintsOneLabelPerRecordFromAFileStandardInputOrARange) {
    QTemporaryDir dir;
    const QString label = MergeLabel(dir);
    const QString data = dir.filePath("people.csv");
    WriteFile(data, Csv(45).toUtf8());
    const QString pdf = dir.filePath("out.pdf");

    ToolRun r = RunCli({"merge", label, "-i", data, "-o", pdf});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(r.out.trimmed(), "45 records printed.");
    QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Person 1 in Town 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Person 45 in Town 45"));
    // 45 records at 21 labels a sheet need 3 pages.
    EXPECT_EQ(RunTool("pdfinfo", {pdf}).out.contains("Pages:           3"), true) << "21 labels a sheet";

    // Standard input, two copies each of records 3 to 5, from the fourth label on.
    r = RunTool("sh", {"-c", QStringLiteral("\"$0\" merge \"$1\" -i - -o \"$2\" --copies 2 --records 3-5 --start 4 "
                                            "< \"$3\""),
                       QStringLiteral(KARTELLO_CLI), label, pdf, data});
    // Through sh -c the paths arrive as $1 to $3 and stay quoted, and "-i -" reads the data file
    // from standard input.
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(r.out.trimmed(), "3 records printed.");
    text = PdfText(pdf);
    // Records 3 to 5 with two copies each print 6 labels, and record 3 appears twice.
    EXPECT_EQ(text.count("Person 3 in Town 3"), 2);
    EXPECT_FALSE(text.contains("Person 6 "));

    // Numbers without a data file; they have no Code for the barcode, which is said.
    r = RunCli({"merge", label, "--range", "1..7", "-o", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.trimmed(), "7 records printed.");
    // Every record lacking a Code is listed, joined by ", ", yet all 7 are still counted as
    // printed.
    EXPECT_TRUE(r.err.contains("records 1, 2, 3, 4, 5, 6, 7")) << r.err.constData();
}

TEST(MergeCli, RefusedBarcodeValuesAreReportedAndBadDataNamed) {
    QTemporaryDir dir;
    const QString label = MergeLabel(dir);
    const QString data = dir.filePath("people.csv");
    WriteFile(data, Csv(10, 4).toUtf8());
    const QString pdf = dir.filePath("out.pdf");
    ToolRun r = RunCli({"merge", label, "-i", data, "-o", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.trimmed(), "10 records printed.");
    EXPECT_TRUE(r.err.contains("1 records carried a barcode value its symbology refused")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("records 4")) << r.err.constData();
    EXPECT_TRUE(PdfText(pdf).contains("Person 4 in Town 4")) << "the other figures print";

    WriteFile(data, "Name;City;Code\nA;B;1;2\n");
    r = RunCli({"merge", label, "-i", data, "-o", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("people.csv, line 2")) << r.err.constData();
    // A document tied to no data needs some.
    r = RunCli({"merge", label, "-o", pdf});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("tied to no data")) << r.err.constData();
    // Giving both a data file and --range is a usage error.
    EXPECT_EQ(RunCli({"merge", label, "-i", data, "--range", "1..2", "-o", pdf}).code, 2);
}
