/*
 * Tests how print offsets are described and how saved offsets reach the label printer. The text
 * gives the magnitude in the German decimal notation, followed by a direction message chosen by
 * the offset's sign, and a zero offset gives the bare message. Offsets saved into the settings
 * folder are read back both by a default-constructed data object and by a newly made printer.
 */
#include "common/TestSupport.h"

#include "base/TLocalizer.h"
#include "print/TDruckPositionData.h"
#include "print/TEtikettPrinter.h"
#include "print/TRecordingTarget.h"

#include "document/TLabelDocument.h"

#include <gtest/gtest.h>

TEST(TDruckPositionData, DescribesTheOffsetsInTheUsersNotation) {
    const ScopedLocale german(QLocale::German);
    const TDruckPositionData data(-1.5, 0);
    EXPECT_EQ(data.HorizontalText(), "1,5 " + LocText("IDS_DLGPOSDRUCKMSG2"));
    EXPECT_EQ(data.VerticalText(), LocText("IDS_DLGPOSDRUCKMSG3"));
    EXPECT_EQ(TDruckPositionData(2.25, 0.5).VerticalText(), "0,5 " + LocText("IDS_DLGPOSDRUCKMSG4"));
    EXPECT_EQ(TDruckPositionData(0, -3).VerticalText(), "3 " + LocText("IDS_DLGPOSDRUCKMSG5"));
    EXPECT_EQ(TDruckPositionData(2.25, 0).HorizontalText(), "2,25 " + LocText("IDS_DLGPOSDRUCKMSG1"));
}

TEST(TDruckPositionData, TheLabelPrinterUsesTheSavedOffsets) {
    const ScopedSettingsFolder folder;
    TDruckPositionData(2.5, -1.0).Save();
    const TDruckPositionData read;
    EXPECT_EQ(read.OffsetX, 2.5);
    EXPECT_EQ(read.OffsetY, -1.0);
    TLabelDocument doc;
    TRecordingTarget target;
    const TEtikettPrinter printer(doc, target);
    EXPECT_EQ(printer.PrintOffsetX(), 2.5);
    EXPECT_EQ(printer.PrintOffsetY(), -1.0);
}
