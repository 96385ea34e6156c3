/*
 * Drives the `print` command of the built tool on a fixture with three designs on a 3 x 7 label
 * sheet. It checks the page count of the PDFs the command writes and how it refuses options it
 * cannot carry out. PdfPages reads the count from the output of `pdfinfo`. Each refusal case
 * checks three things: the exit code (2 for option errors, 1 for errors that depend on the file or
 * the printer), the message on standard error, and that nothing was written to the output folder.
 */
#include "common/TestSupport.h"
#include "common/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int PdfPages(const QString& path) {
    // Returns -1 when pdfinfo prints no Pages line, for example when the file was never written. A
    // failed print therefore shows up as a wrong page count.
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(RunTool("pdfinfo", {path}).out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// address-3x7.lab: 3 designs on an A4 sheet of 3 x 7 labels.
const QString kLabel = FixturePath("address-3x7.lab");

} // namespace

TEST(PrintCli, PrintsTheChosenCountIntoPdf) {
    struct Case {
        QStringList args;
        int pages;
    };
    // Each case fixes the page count its arguments must give. For example, "--designs 3,1 --start
    // 20" with one label each fills cells 20 and 21, which still fits on one sheet.
    const Case cases[] = {
        {{"--sheets", "2", "--designs", "1"}, 2},
        {{"--labels", "7"}, 1},                         // 21 labels fill one sheet
        {{"--labels", "7", "--order", "alternate"}, 1}, // the same cells, designs taking turns
        {{"--labels", "1", "--designs", "3,1", "--start", "20"}, 1},
        {{"--labels", "3", "--start", "20"}, 2}, // cells 20 and 21, then a new sheet
        {{"--labels", "2", "--missing", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"}, 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const QString out = dir.filePath("out.pdf");
        // The file is removed before each run so that a page count cannot come from the previous
        // case's PDF.
        QFile::remove(out);
        // The command and output come first and the case's own options follow. The output file
        // lies in the temporary folder.
        const ToolRun r = RunCli(QStringList{"print", kLabel, "-o", out} + c.args);
        ASSERT_EQ(r.code, 0) << r.err.constData();
        EXPECT_EQ(PdfPages(out), c.pages);
    }
}

TEST(PrintCli, RefusesWhatItCannotDo) {
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"-o", "a.pdf", "--printer", "P"}, 2, "either -o OUT.pdf or --printer NAME"},
        {{"-o", "a.pdf", "--labels", "1", "--sheets", "1"}, 2, "either --labels N or --sheets N"},
        {{"-o", "a.pdf", "--order", "sideways"}, 2, "--order takes together or alternate"},
        {{"-o", "a.pdf", "--copies", "0"}, 2, "--copies takes a number from 1 to 1000"},
        {{"-o", "a.png"}, 2, "print writes PDF files only"},
        {{"-o", "a.pdf", "--offset-x", "abc"}, 2, "--offset-x takes millimetres"},
        {{"-o", "a.pdf", "--designs", "4"}, 1, "--designs: the file has 3 designs"},
        {{"-o", "a.pdf", "--start", "22"}, 1, "--start: the sheet has labels 1 to 21"},
        {{"-o", "a.pdf", "--missing", "0"}, 1, "--missing: the sheet has labels 1 to 21"},
        // The print system has no such queue: the message names it.
        {{"--printer", "no-such-printer"}, 1, "no-such-printer"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QStringList args = c.args;
        const qsizetype o = args.indexOf("-o");
        // A relative output name is moved into the temporary folder, so the emptiness check below
        // can see any file a refused run leaves behind.
        if (o >= 0) args[o + 1] = dir.filePath(args[o + 1]);
        const ToolRun r = RunCli(QStringList{"print", kLabel} + args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        // A refused run must leave no output at all, not even a partial PDF.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}
