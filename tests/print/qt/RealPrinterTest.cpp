// Run by the print-system test against its private queue (KARTELLO_TEST_QUEUE); skipped elsewhere.
#include "base/TLocalizer.h"
#include "base/TMyMemIniFile.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "platform/AppError.h"
#include "platform/TCanvas.h"
#include "print/cups/TCupsQueue.h"
#include "print/qt/TPrinterSupport.h"
#include "print/qt/TQPrinterTarget.h"

#include <QPrinter>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

class RealPrinter : public ::testing::Test {
protected:
    // Without KARTELLO_TEST_QUEUE every test here is skipped. Otherwise the queue becomes the
    // selected printer for the test.
    void SetUp() override {
        queue = qEnvironmentVariable("KARTELLO_TEST_QUEUE");
        if (queue.isEmpty()) GTEST_SKIP() << "no test queue";
        ASSERT_TRUE(TPrinterSupport::Instance().SelectPrinter(queue));
    }
    // Jobs of the queue with that title, finished or not.
    int JobsTitled(const QString& title) const {
        cups_job_t* jobs = nullptr;
        // With CUPS_WHICHJOBS_ALL and 0 for myjobs, cupsGetJobs2 lists finished and pending jobs
        // of all users. The array it allocates is released with cupsFreeJobs.
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int found = 0;
        for (int i = 0; i < n; ++i)
            if (QString::fromUtf8(jobs[i].title) == title) ++found;
        cupsFreeJobs(n, jobs);
        return found;
    }
    QString queue;
};

TEST_F(RealPrinter, TakesMatchingAndCustomPaper) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    // 210 x 296 mm is within 2 mm of A4, so the printer gets the named A4 size.
    ASSERT_TRUE(support.SetPaperSize(210, 296));
    EXPECT_EQ(support.Printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_GE(MatchPaper(support.Papers(), 210, 297), 0);

    // A size that no listed paper matches is set as a custom size, exact to 0.1 mm.
    ASSERT_TRUE(support.SetPaperSize(100, 150));
    const QSizeF size = support.Printer().pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(size.width(), 100, 0.1);
    EXPECT_NEAR(size.height(), 150, 0.1);
}

TEST_F(RealPrinter, ReportsItsStateAndKeepsItsBordersWithTheirResolution) {
    ScopedSettingsFolder folder;
    TPrinterSupport& support = TPrinterSupport::Instance();
    EXPECT_EQ(support.PrinterKey(), queue);
    const TPrinterInfo info = support.PrinterInfo();
    EXPECT_EQ(info.PrinterName, queue);
    EXPECT_EQ(info.Status, LocText(QStringLiteral("IDS_PRINTSUPP2")) + QStringLiteral("; ") +
                               LocText(QStringLiteral("IDS_PRINTSUPP3")));

    ASSERT_TRUE(support.SetPaperSize(210, 297));
    // Borders are read with A4 set, and their millimetre sizes follow the paper within 0.5 mm.
    const TPrinterBorders b = support.PrinterBorders();
    ASSERT_GT(b.DpiX, 0);
    EXPECT_NEAR(b.WidthMM, 210, 0.5);
    EXPECT_NEAR(b.HeightMM, 297, 0.5);
    // The measured borders are also written to PrinterBorders.ini in the user data folder. They go
    // in a section named by the queue, with the resolutions beside the pixel sizes.
    TMyMemIniFile cache;
    ASSERT_TRUE(cache.LoadFromWideFile(UserDataFile(QStringLiteral("PrinterBorders.ini"))));
    EXPECT_EQ(cache.ReadInteger(queue, QStringLiteral("Width"), 0), b.Width);
    EXPECT_EQ(cache.ReadInteger(queue, QStringLiteral("DpiX"), 0), b.DpiX);
    EXPECT_EQ(cache.ReadInteger(queue, QStringLiteral("DpiY"), 0), b.DpiY);
}

TEST_F(RealPrinter, OnlyACompletedJobReachesTheQueue) {
    const QSizeF a4(210, 297);
    {
        TQPrinterTarget target(queue);
        ASSERT_TRUE(target.BeginJob(QStringLiteral("kartello-aborted"), a4)) << target.LastError().toStdString();
        target.Canvas()->FillRect(TRect(100, 100, 400, 400));
        ASSERT_TRUE(target.NewPage());
        // A job ended with AbortJob never reaches the queue, and neither does one left open when
        // its TQPrinterTarget is destroyed. Only EndJob submits.
        target.AbortJob();
        EXPECT_FALSE(target.JobActive());
        ASSERT_TRUE(target.BeginJob(QStringLiteral("kartello-dropped"), a4));
        // Destroyed with the job open: dropped as well.
    }
    TQPrinterTarget target(queue);
    ASSERT_TRUE(target.BeginJob(QStringLiteral("kartello-complete"), a4));
    target.Canvas()->FillRect(TRect(100, 100, 400, 400));
    ASSERT_TRUE(target.EndJob()) << target.LastError().toStdString();
    EXPECT_EQ(JobsTitled(QStringLiteral("kartello-complete")), 1);
    EXPECT_EQ(JobsTitled(QStringLiteral("kartello-aborted")), 0);
    EXPECT_EQ(JobsTitled(QStringLiteral("kartello-dropped")), 0);
}

// The command-line tool asks the print system directly: it must see the queue as the designer's
// printer does.
TEST_F(RealPrinter, ThePrintSystemsQueueAnswersAsTheProgramsPrinter) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    // The queue names and the default name from TCupsQueue match those the program's printer
    // support reports.
    EXPECT_EQ(TCupsQueue::Names(), TPrinterSupport::PrinterNames());
    EXPECT_EQ(TCupsQueue::DefaultName(), TPrinterSupport::DefaultPrinterName());
    TCupsQueue cups(queue);
    EXPECT_EQ(cups.Name(), queue);
    // Built without a name, TCupsQueue takes the default queue.
    EXPECT_EQ(TCupsQueue().Name(), queue); // the test queue is the default
    EXPECT_EQ(cups.Dpi(), support.DpiX());
    EXPECT_EQ(cups.IsColor(), support.IsColor());
    EXPECT_EQ(cups.MaxCopies(), support.MaxCopies());

    // A paper the queue lists is asked for by its name, any other by its size.
    ASSERT_TRUE(support.SetPaperSize(210, 296));
    ASSERT_TRUE(cups.SelectPaper(QSizeF(210, 296)));
    // For a listed paper, PaperOption gives the option name "media" and a value naming a4.
    const auto a4 = cups.PaperOption(QSizeF(210, 296));
    EXPECT_EQ(a4.first, "media");
    EXPECT_TRUE(a4.second.contains("a4")) << a4.second.constData();
    // Both accept or refuse the custom size alike, and the custom size becomes the
    // CustomPaperOption pair.
    EXPECT_EQ(cups.SelectPaper(QSizeF(100, 150)), support.SetPaperSize(100, 150));
    EXPECT_EQ(cups.PaperOption(QSizeF(100, 150)), CustomPaperOption(QSizeF(100, 150)));
}

TEST_F(RealPrinter, AQueueThatDoesNotExistIsAnErrorNamingIt) {
    // The constructor throws AppError for a missing queue; reaching ADD_FAILURE means it did not.
    try {
        TCupsQueue missing(QStringLiteral("no-such-queue"));
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no-such-queue"))) << e.message().toStdString();
    }
}

} // namespace
