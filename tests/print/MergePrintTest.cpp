#include "PrintProbe.h"

#include "print/TEtikettPrinter.h"
#include "print/TRecordingTarget.h"
#include "records/TNumberRangeSource.h"

#include <gtest/gtest.h>

// The ranges of a merge as the dialog's three choices make them.
TEST(MergePrint, RangesPickTheirRecords) {
    const struct {
        const char* what;
        int range, from, to;
        long long records;
        int cells;
        QString mask;
        long long first, count;
        int correctedTo;
    } cases[] = {
        {"all records", TMergePrintChoices::AllRecords, 1, 1, 40, 24, "", 1, 40, 1},
        {"records 3 to 500 of 40", TMergePrintChoices::Records, 3, 500, 40, 24, "", 3, 38, 40},
        {"records from 0", TMergePrintChoices::Records, 0, 5, 40, 24, "", 1, 5, 5},
        {"records backwards", TMergePrintChoices::Records, 9, 3, 40, 24, "", -1, 0, 3},
        // Page 2 of 100 records on 24 cells, 4 of them missing: record 25 on, 20 of them.
        {"page 2 to 2, 4 missing", TMergePrintChoices::Pages, 2, 2, 100, 24, "000011111111111111111111", 25, 20, 2},
        {"pages beyond the records", TMergePrintChoices::Pages, 5, 9, 100, 24, "", 97, 4, 9},
        {"no records", TMergePrintChoices::AllRecords, 1, 1, 0, 24, "", -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMergePrintChoices choices;
        choices.PrintRange = c.range;
        choices.From = c.from;
        choices.To = c.to;
        const TMergeRange range = MergeRange(choices, c.records, c.cells, c.mask);
        EXPECT_EQ(range.First, c.first);
        EXPECT_EQ(range.Count, c.count);
        EXPECT_EQ(choices.To, c.correctedTo);
    }
}

// 10 records, 2 copies each, on a 3 x 8 sheet whose cells 1 to 4 are used: cells 5 to 24 of one
// sheet, two neighbouring cells per record; counters advance once per record and lfdNr stays.
TEST(MergePrint, RecordsFillThePresentCellsAndCountersAdvanceOncePerRecord) {
    ProbeDocument d(3, 8, 1);
    TNumberRangeSource numbers(ParseNumberRange(QStringLiteral("1..10")));
    TRecordingTarget target;
    TEtikettPrinter printer(d.doc, target);
    printer.SetPrintOffsets(0, 0);
    printer.SetRecordSource(&numbers);
    ASSERT_EQ(printer.ChoosePath(), TEtikettPrinter::Path::Merge);
    printer.MergeChoices().Copies = 2;
    printer.MergeChoices().PresentMask = QStringLiteral("0000");
    ASSERT_EQ(printer.Print(), TEtikettPrinter::Outcome::Printed);
    ASSERT_EQ(target.Labels().size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(target.Labels()[i].Cell, int(i) + 5);
        EXPECT_EQ(target.Labels()[i].Page, 1);
    }
    EXPECT_EQ(printer.RecordsPrinted(), 10);
    EXPECT_TRUE(printer.RefusedRecords().empty());
    EXPECT_EQ(d.probes[0]->begun, 10);
    EXPECT_EQ(d.probes[0]->ended, 10);
    ASSERT_EQ(d.log.size(), 20u);
    EXPECT_TRUE(d.log.front().text.startsWith(QStringLiteral("1/"))) << d.log.front().text.toStdString();
    EXPECT_TRUE(d.log.back().text.startsWith(QStringLiteral("1/"))) << "lfdNr stays during a merge";
}
