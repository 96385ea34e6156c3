/*
 * Tests the lookup table that expands {name} placeholders, matching names in any case. It also
 * tests incrementing numeric entries and resetting the running numbers.
 */
#include "document/TSuchTabelle.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(TSuchTabelle, ExpandsKnownNamesInAnyCaseAndKeepsOthers) {
    // The date given here is what both {Datum} and {DatumKurz} expand to, 07.03.26 in this test.
    TSuchTabelle table(QDate(2026, 3, 7));
    table.SetValue("lfdNr", "3");
    // An unknown name or an unclosed brace is kept as written. In "}{}{lfdNr}", the stray brace
    // and the empty pair stay, and only {lfdNr} becomes 3.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"Nr. {LFDNR} von {gesnr}", "Nr. 3 von ##"},
        {"{Datum}/{DatumKurz}", "07.03.26/07.03.26"},
        {"{Unbekannt} bleibt", "{Unbekannt} bleibt"},
        {"{a{lfdNr}} x", "{a{lfdNr}} x"}, // the placeholder runs to the first closing brace
        {"offen {lfdNr", "offen {lfdNr"},
        {"}{}{lfdNr}", "}{}3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.Expand(c.text), QString(c.expanded)) << c.text;
}

TEST(TSuchTabelle, IncrementCountsOnlyNumbersAndResetRestoresTheRunningNumbers) {
    TSuchTabelle table;
    table.Increment("lfdnr");
    // Incrementing the text "##" or a name that is missing leaves the table unchanged. Only lfdNr
    // goes from 1 to 2.
    table.Increment("GesNr"); // "##" is no number
    table.Increment("missing");
    QString value;
    ASSERT_TRUE(table.Lookup("LFDNR", value));
    EXPECT_EQ(value, "2");
    ASSERT_TRUE(table.Lookup("gesnr", value));
    EXPECT_EQ(value, "##");
    EXPECT_FALSE(table.Lookup("missing", value));
    table.SetValue("GesNr", "24");
    // Reset puts lfdNr back to 1 and GesNr back to "##", even after SetValue set it to 24. The
    // table keeps its five entries.
    table.Reset();
    table.Lookup("lfdNr", value);
    EXPECT_EQ(value, "1");
    table.Lookup("GesNr", value);
    EXPECT_EQ(value, "##");
    EXPECT_EQ(table.Count(), 5);
}
