/*
 * Tests the field list's built-in fields, id numbering, lookups, reordering and stored defaults.
 * Each test starts and ends with the "Felder" settings section erased, so a list built inside a
 * test sees either the twelve built-in fields or only what that test wrote.
 */
#include "document/TFeldListe.h"
#include "base/TQDRegIniFile.h"

#include <gtest/gtest.h>

class TFeldListeTest : public ::testing::Test {
protected:
    // Erasing before and after each test keeps defaults saved by one test from reaching a list
    // built in another.
    void SetUp() override { Settings().EraseSection(QStringLiteral("Felder")); }
    void TearDown() override { Settings().EraseSection(QStringLiteral("Felder")); }
};

TEST_F(TFeldListeTest, WithoutStoredDefaultsTheVideoFieldsAreUsed) {
    TFeldListe list;
    ASSERT_EQ(list.Count(), 12);
    EXPECT_EQ(list.Ids().first(), "100001");
    EXPECT_EQ(list.Ids().last(), "100012");
    EXPECT_EQ(list.NameOf("100011"), QString::fromUtf8("Kassettenlänge"));
    EXPECT_EQ(list.ValueOf("100001"), "");
}

TEST_F(TFeldListeTest, StoredDefaultsSkipMissingEntries) {
    // With "Anzahl" 3 but only keys "0" and "2" written, index 1 is skipped. The two names found
    // get consecutive ids 100001 and 100002, with no gap.
    Settings().WriteInteger("Felder", "Anzahl", 3);
    Settings().WriteString("Felder", "0", "A");
    Settings().WriteString("Felder", "2", "C");
    TFeldListe list;
    EXPECT_EQ(list.Names(), (QStringList{"A", "C"}));
    EXPECT_EQ(list.Ids(), (QStringList{"100001", "100002"}));
}

TEST_F(TFeldListeTest, IdsAreNeverReused) {
    TFeldListe list;
    list.Delete(2);
    // Deleting the third field (id 100003) does not free its id: the next id is still 100013, one
    // past the twelve built-in ids.
    EXPECT_EQ(list.AddField("Neu", "x"), "100013");
    EXPECT_EQ(list.NameOf("100003"), "<Nicht gefunden>");
    EXPECT_EQ(list.ValueOf("100003"), "<Nicht gefunden>");
    EXPECT_FALSE(list.SetValue("100003", "v"));
    EXPECT_TRUE(list.SetValue("100013", "v"));
    EXPECT_EQ(list.ValueOf("100013"), "v");
}

TEST_F(TFeldListeTest, MovingPastTheEndsChangesNothing) {
    TFeldListe list;
    const QStringList before = list.Ids();
    // Index -1 and index 12, one past the last of twelve, are out of range, so both exchanges
    // leave the order as it was.
    list.Exchange(0, -1);
    list.Exchange(11, 12);
    EXPECT_EQ(list.Ids(), before);
    list.Exchange(0, 1);
    EXPECT_EQ(list.Names().first(), "Spieldauer1");
    EXPECT_EQ(list.Ids().first(), "100002");
}

TEST_F(TFeldListeTest, SavedDefaultsReachNewListsAndKeepOtherChoices) {
    Settings().WriteBool("Felder", "NamenZeigen", true);
    TFeldListe list;
    list.Clear();
    list.AddField("Artikel", "1");
    list.AddField("Preis", "2");
    list.SaveAsDefault();
    TFeldListe fresh;
    EXPECT_EQ(fresh.Names(), (QStringList{"Artikel", "Preis"}));
    EXPECT_EQ(fresh.Values(), (QStringList{"", ""}));
    // Saving the names as defaults leaves the other NamenZeigen entry in the same section in
    // place.
    EXPECT_TRUE(Settings().ReadBool("Felder", "NamenZeigen", false));

    TFeldListe copy;
    // Assign copies the id counter and the values as well as the names.
    copy.Assign(list);
    EXPECT_EQ(copy.NextId(), list.NextId());
    EXPECT_EQ(copy.Values(), list.Values());
}
