/*
 * Tests the CUPS print target against a fake queue with a fixed resolution and a fixed answer on
 * whether it takes a paper size. The cases show the drawing resolution following the queue's, and
 * a job that can begin and be aborted. A queue that refuses the sheet's paper gives exactly one
 * warning naming the queue. A custom paper is named by width x height in millimetres with two
 * decimals, and ending with no job fails with an error text.
 */
#include "common/TestSupport.h"
#include "print/cups/TCupsPrintTarget.h"

#include <gtest/gtest.h>

namespace {

// A queue that answers as told and never reaches a print system.
class FakeQueue : public IPrinterQueue {
public:
    FakeQueue(int dpi, bool takesPaper) : dpi_(dpi), takesPaper_(takesPaper) {}
    QString Name() const override { return QStringLiteral("fake-queue"); }
    int Dpi() const override { return dpi_; }
    bool IsColor() const override { return false; }
    int MaxCopies() const override { return 9999; }
    // Answers with the constructor's flag, so each test chooses whether PreparePaper sees the
    // paper taken or refused.
    bool SelectPaper(const QSizeF&) override { return takesPaper_; }
    std::pair<QByteArray, QByteArray> PaperOption(const QSizeF& pageMM) const override {
        return CustomPaperOption(pageMM);
    }

private:
    int dpi_;
    bool takesPaper_;
};

} // namespace

TEST(CupsPrintTarget, DrawsAtTheQueuesResolutionWithinPrintableBounds) {
    struct Case {
        int queueDpi, drawnDpi;
    };
    // 30 dpi is raised to 72 and 9600 lowered to 2400, while 1200 is used as given, so the drawn
    // resolution stays between those bounds.
    for (const Case c : {Case{1200, 1200}, Case{30, 72}, Case{9600, 2400}}) {
        TCupsPrintTarget target(std::make_unique<FakeQueue>(c.queueDpi, true));
        EXPECT_EQ(target.DpiX(), c.drawnDpi) << c.queueDpi;
        ASSERT_TRUE(target.BeginJob(QStringLiteral("job"), QSizeF(210, 297))) << target.LastError().toStdString();
        EXPECT_EQ(target.DpiY(), c.drawnDpi);
        EXPECT_TRUE(target.JobActive());
        EXPECT_NE(target.Canvas(), nullptr);
        target.AbortJob();
        EXPECT_FALSE(target.JobActive());
    }
}

TEST(CupsPrintTarget, WarnsOnlyWhenTheQueueTakesNoPaperOfTheSheetsSize) {
    RecordingPrompt prompt;
    TCupsPrintTarget takes(std::make_unique<FakeQueue>(600, true));
    takes.PreparePaper(QSizeF(210, 297));
    EXPECT_TRUE(prompt.messages.isEmpty());
    TCupsPrintTarget refuses(std::make_unique<FakeQueue>(600, false));
    refuses.PreparePaper(QSizeF(100, 150));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QStringLiteral("fake-queue"))) << prompt.messages[0].toStdString();
    EXPECT_EQ(prompt.types[0], MessageType::Warning);
}

TEST(CupsPrintTarget, ACustomPaperIsNamedByItsSizeInMillimetres) {
    EXPECT_EQ(CustomPaperOption(QSizeF(100, 150.5)),
              std::make_pair(QByteArrayLiteral("media"), QByteArrayLiteral("Custom.100.00x150.50mm")));
}

TEST(CupsPrintTarget, EndingWithoutAJobFails) {
    TCupsPrintTarget target(std::make_unique<FakeQueue>(600, true));
    EXPECT_FALSE(target.EndJob());
    EXPECT_FALSE(target.LastError().isEmpty());
}
