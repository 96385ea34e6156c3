/*
 * Checks the figure class table row by row. Each class byte and name must occur once, and none may
 * equal the stream's block-end byte. Each row's factory must build a figure that reports the row's
 * byte, name and kind, and lookup by byte must return that same row. Each class's default record,
 * followed by a block end, is then read through the thumbnail reader's light class, which must
 * take in exactly that record.
 */
#include "figures/FigureClasses.h"
#include "figures/TFigure.h"
#include "figures/TFigureStream.h"
#include "figures/TpvFigure.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// Every figure kind is one registry row; these are the promises the file reader, the thumbnail
// reader and the selection commands rely on.
TEST(FigureRegistry, RowsAreUniqueAndAgreeWithTheirClasses) {
    std::set<int> bytes;
    std::set<std::string> names;
    for (const FigureClassInfo& row : FigureClassTable()) {
        SCOPED_TRACE(row.className);
        // insert reports false in second when the value is already present.
        EXPECT_TRUE(bytes.insert(row.classByte).second) << "class byte used twice";
        EXPECT_TRUE(names.insert(row.className).second) << "class name used twice";
        EXPECT_NE(row.classByte, TFigureStream::BlockEnd);
        EXPECT_LT(row.kind, TFigure::kKindCount);
        const std::unique_ptr<TFigure> figure = row.create(nullptr);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->ClassByte(), row.classByte);
        EXPECT_STREQ(figure->ClassName(), row.className);
        EXPECT_EQ(figure->Kind(), row.kind);
        EXPECT_EQ(FindFigureClass(FigureClassTable(), row.classByte), &row);
    }
}

TEST(FigureRegistry, EveryLightClassReadsExactlyTheRecordOfItsFullClass) {
    for (const FigureClassInfo& row : FigureClassTable()) {
        SCOPED_TRACE(row.className);
        ASSERT_TRUE(row.createLight) << "the thumbnail reader would stop at this kind";
        TFigureStream written;
        row.create(nullptr)->WriteRecord(written);
        written.WriteBlockByte(TFigureStream::BlockEnd);
        TValueStream read(written.Data());
        TThumbnailRecordReader reader(read);
        const std::unique_ptr<TpvFigure> light = reader.ReadRecord();
        EXPECT_TRUE(light);
        EXPECT_FALSE(reader.Ended());
        // The one byte left must be the block end written above; any other count means the light
        // reader took too little or too much of the record.
        EXPECT_EQ(read.BytesLeft(), 1) << "the light class left the stream out of step";
    }
}
