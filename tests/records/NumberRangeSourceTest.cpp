/*
 * Checks that a FROM..TO or FROM..TO/STEP text becomes a range that prints back in a normal form
 * and parses again to an equal range. Such a range yields one integer record named Nummer per
 * number. Ranges outside the rules are refused with a message that names the problem.
 */
#include "RecordTestSupport.h"

#include "platform/AppError.h"
#include "records/TNumberRangeSource.h"

#include <gtest/gtest.h>

TEST(NumberRangeSource, GivesOneRecordPerNumber) {
    const struct {
        const char* text;
        QStringList numbers;
        const char* normalized;
    } cases[] = {
        {"1..5", {"1", "2", "3", "4", "5"}, "1..5"},
        {" 7 .. 7 ", {"7"}, "7..7"},
        {"10..1/3", {"10", "7", "4", "1"}, "10..1/3"},
        {"-2..2/2", {"-2", "0", "2"}, "-2..2/2"},
        {"0098..0101", {"0098", "0099", "0100", "0101"}, "0098..0101"},
        {"8..012", {"008", "009", "010", "011", "012"}, "008..012"},
        {"1..10/4", {"1", "5", "9"}, "1..10/4"},
        {"-9223372036854775808..9223372036854775807/9223372036854775807",
         {"-9223372036854775808", "-1", "9223372036854775806"},
         "-9223372036854775808..9223372036854775807/9223372036854775807"},
    };
    // Spaces around the numbers are dropped. The direction follows FROM and TO, so 10..1/3 gives
    // 10, 7, 4, 1, and TO need not be reached, since 1..10/4 stops at 9. Leading zeros pad every
    // number to the wider side, so 8..012 becomes 008..012. Starting from the lowest 64-bit value,
    // a step of the highest gives -1 and then 9223372036854775806; the next step would pass the
    // limit, so that range has three numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TNumberRange range = ParseNumberRange(QLatin1String(c.text));
        EXPECT_EQ(range.Text(), QLatin1String(c.normalized));
        EXPECT_EQ(ParseNumberRange(range.Text()), range);
        TNumberRangeSource source(range);
        EXPECT_EQ(FieldNames(source), QStringList({"Nummer"}));
        EXPECT_EQ(source.Fields()[0].Type, FieldType::Integer);
        EXPECT_EQ(source.RecordCount(), c.numbers.size());
        EXPECT_EQ(AllRecords(source), c.numbers);
        // Jumping to the last record checks the end of the range, read through Number as a double.
        source.SetRecordNumber(source.RecordCount());
        EXPECT_EQ(source.FieldByName(QStringLiteral("Nummer"))->Number(), c.numbers.last().toDouble());
    }
}

TEST(NumberRangeSource, RefusesRangesAPersonCannotHaveMeant) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1..", "The range \"1..\" is not of the form FROM..TO or FROM..TO/STEP (e.g. 1..100/2)."},
        {"a..b", "The range \"a..b\" is not of the form FROM..TO or FROM..TO/STEP (e.g. 1..100/2)."},
        {"1-10", "The range \"1-10\" is not of the form FROM..TO or FROM..TO/STEP (e.g. 1..100/2)."},
        {"1..10/0", "The step of the range \"1..10/0\" must be 1 or more; the direction follows FROM and TO."},
        {"10..1/-1", "The step of the range \"10..1/-1\" must be 1 or more; the direction follows FROM and TO."},
        {"1..10/x", "The step of the range \"1..10/x\" is not a whole number."},
        {"1..1000001", "The range \"1..1000001\" has more than 1000000 numbers."},
        {"-9223372036854775808..9223372036854775807",
         "The range \"-9223372036854775808..9223372036854775807\" has more "
         "than 1000000 numbers."},
        {"1..99999999999999999999", "The range \"1..99999999999999999999\" has a number that is too large."},
    };
    // Too many numbers and a number beyond 64 bits give different messages. The full 64-bit range
    // counts as too many numbers, not as an overflow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseNumberRange(QLatin1String(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message));
        }
    }
    // Exactly 1000000 numbers is still accepted, which is the bound of the refusal above.
    EXPECT_EQ(ParseNumberRange(QStringLiteral("1..1000000")).Count(), 1000000);
}
