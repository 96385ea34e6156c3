/*
 * Checks TRadioGroup in two ways. The localizer replaces its title and item captions from a table
 * looked up by window section and object name, and keeps the selected index. ItemClicked fires
 * only for a real button click, never for SetItemIndex.
 */
#include "controls/TRadioGroup.h"
#include "common/TestSupport.h"
#include "controls/LocalizerAdapter.h"

#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TRadioGroup, ItemsAreTranslatedInPlaceAndTheChoiceStays) {
    QTemporaryDir folder;
    // The table goes into a fresh temporary folder so the localizer reads only these entries; each
    // key joins the object name with Caption or with Items and the item's position.
    WriteFile(QDir(folder.path()).filePath(QStringLiteral("101.ini")),
              WideTable(QStringLiteral("[TWin]\nrgAusrichtung.Caption=Orientation\n"
                                       "rgAusrichtung.Items0=Portrait\nrgAusrichtung.Items1=Landscape\n")));
    LocalizerAdapter adapter;
    TLocalizer loc;
    loc.SetTableFolder(folder.path());
    loc.SetTranslationAdapter(&adapter);

    QWidget window;
    window.setProperty("localizerSection", QStringLiteral("TWin"));
    auto* group = new TRadioGroup(&window);
    group->setObjectName(QStringLiteral("rgAusrichtung"));
    group->SetItems({QStringLiteral("Hochformat"), QStringLiteral("Querformat")});
    // Selecting the second item before translating lets the last check show that replacing the
    // captions does not reset the choice.
    group->SetItemIndex(1);
    loc.RegisterWindow(&window);
    loc.SetLanguage(1);
    EXPECT_EQ(group->title(), QStringLiteral("Orientation"));
    EXPECT_EQ(group->Items(), (QStringList{QStringLiteral("Portrait"), QStringLiteral("Landscape")}));
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST(TRadioGroup, OnlyTheUsersChoiceIsReported) {
    TRadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    std::vector<int> clicks;
    // Every emitted index is recorded, so the final list shows which selection changes came from a
    // click.
    QObject::connect(&group, &TRadioGroup::ItemClicked, [&](int i) { clicks.push_back(i); });
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItems({QStringLiteral("x")});
    EXPECT_EQ(group.Count(), 1);
}
