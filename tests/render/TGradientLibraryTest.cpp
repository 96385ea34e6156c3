/*
 * Tests a library of named gradients kept as sections of an INI file in a temporary directory.
 * Each test builds a TGradientLibrary on the file path and stores or hand-writes sections. It then
 * reopens the file with a second library object to check what was written. The cases cover trimmed
 * and case-insensitive names, the last-used slot, replacement of a whole section, name validation,
 * and the defaults and repairs applied when reading incomplete or out-of-range sections.
 */
#include "render/TGradientLibrary.h"
#include "common/TestSupport.h"
#include "render/TFillData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory, so the library file starts absent and tests cannot
// see one another's gradients.
class GradientLibrary : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path() const { return dir.filePath(QStringLiteral("Gradient.ini")); }
};

// Sets the type, both Abstand values, Winkel, an extra stop and the step count away from their
// defaults, so a round trip that dropped any of them would fail.
TFillData Sample() {
    TFillData f;
    f.SetGradientType(gtKegel);
    f.SetAbstandX(0.25f);
    f.SetAbstandY(-0.1f);
    f.SetWinkel(45);
    f.Palette().Add(60, 0x00FF00);
    f.Palette().SetSteps(32);
    return f;
}

} // namespace

// StoreLast writes a slot that Names does not list, which is why the reopened library still shows
// only the one stored name.
TEST_F(GradientLibrary, StoresLoadsAndDeletesNamedGradients) {
    TGradientLibrary lib(Path());
    EXPECT_TRUE(lib.Names().isEmpty());
    ASSERT_TRUE(lib.Store(QStringLiteral("  Sunset "), Sample()));
    ASSERT_TRUE(lib.StoreLast(TFillData()));

    TGradientLibrary again(Path()); // from the file
    EXPECT_EQ(again.Names(), QStringList{QStringLiteral("Sunset")});
    EXPECT_TRUE(again.Exists(QStringLiteral("sunset"))); // names compare without case
    TFillData f;
    ASSERT_TRUE(again.Load(QStringLiteral("Sunset"), f));
    EXPECT_EQ(f.GradientType(), gtKegel);
    EXPECT_FLOAT_EQ(f.AbstandX(), 0.25f);
    EXPECT_FLOAT_EQ(f.AbstandY(), -0.1f);
    EXPECT_FLOAT_EQ(f.Winkel(), 45);
    EXPECT_EQ(f.Palette().Steps(), 32);
    EXPECT_TRUE(f.Palette().SameStops(Sample().Palette()));
    EXPECT_EQ(f.FillKind(), TFillData::KindNone); // the kind is the caller's
    // LoadLast overwrites f with the default TFillData stored above, so the type falls back from
    // gtKegel to gtLinear.
    EXPECT_TRUE(again.LoadLast(f));
    EXPECT_EQ(f.GradientType(), gtLinear);

    ASSERT_TRUE(again.Delete(QStringLiteral("Sunset")));
    // A second library built on the path shows that Delete rewrote the file; the Load on the next
    // line shows that the existing object also dropped the name.
    EXPECT_FALSE(TGradientLibrary(Path()).Exists(QStringLiteral("Sunset")));
    EXPECT_FALSE(again.Load(QStringLiteral("Sunset"), f));
}

// Storing a smaller palette under an existing name must clear the section first, or the larger
// palette's extra stop keys such as PalPos2 would survive in the file.
TEST_F(GradientLibrary, StoringReplacesTheWholeSection) {
    TGradientLibrary lib(Path());
    TFillData many = Sample();
    for (int pos : {10, 20, 30})
        many.Palette().Add(pos, 0x808080);
    ASSERT_TRUE(lib.Store(QStringLiteral("g"), many));
    ASSERT_TRUE(lib.Store(QStringLiteral("g"), TFillData()));
    const QString text = QString::fromUtf8(ReadFile(Path()));
    EXPECT_FALSE(text.contains(QStringLiteral("PalPos2"))) << text.toStdString();
    // f starts from Sample so that a Load which only merged keys into it would leave more than two
    // stops.
    TFillData f = Sample();
    ASSERT_TRUE(lib.Load(QStringLiteral("g"), f));
    EXPECT_EQ(f.Palette().Count(), 2);
}

// Each of these names would break an INI section header, so both IsValidName and Store reject it,
// and the file gains no name.
TEST_F(GradientLibrary, RejectsNamesThatCannotBeSections) {
    TGradientLibrary lib(Path());
    for (const char* name : {"", "   ", "a]b", "line\nbreak"}) {
        EXPECT_FALSE(TGradientLibrary::IsValidName(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(lib.Store(QString::fromUtf8(name), Sample())) << name;
    }
    EXPECT_TRUE(lib.Names().isEmpty());
    // Spaces, a hyphen and non-ASCII letters are all accepted.
    EXPECT_TRUE(TGradientLibrary::IsValidName(QStringLiteral("Blau-Grün 2")));
}

TEST_F(GradientLibrary, ReadsHandWrittenSectionsWithDefaults) {
    WriteFile(Path(), "[NoType]\nWinkel=10\n"
                      "[Bare]\nTyp=2\n"
                      "[Odd]\nTyp=99\nStreifen=-4\nWinkel=-90\nAbstandX=150\n");
    TGradientLibrary lib(Path());
    EXPECT_EQ(lib.Names(), (QStringList{QStringLiteral("Bare"), QStringLiteral("Odd")}));

    TFillData f = Sample();
    // The section exists but lacks Typ, so Load returns false and it is not listed by Names
    // either.
    EXPECT_FALSE(lib.Load(QStringLiteral("NoType"), f));
    EXPECT_EQ(f.GradientType(), gtKegel); // untouched

    ASSERT_TRUE(lib.Load(QStringLiteral("Bare"), f));
    EXPECT_EQ(f.GradientType(), gtKegel);
    // Fields absent from the section are reset to their defaults rather than kept from Sample,
    // where AbstandX was 0.25, Winkel 45 and the steps 32.
    EXPECT_FLOAT_EQ(f.AbstandX(), 0);
    EXPECT_FLOAT_EQ(f.Winkel(), 0);
    EXPECT_EQ(f.Palette().Steps(), 255);
    ASSERT_EQ(f.Palette().Count(), 2); // no stops: two black ones, at 0 and 100
    EXPECT_EQ(f.Palette().Items(1)->Position(), 100);

    ASSERT_TRUE(lib.Load(QStringLiteral("Odd"), f));
    // Typ=99 is not a known type and reads as gtLinear, Streifen=-4 becomes 0 steps, and
    // Winkel=-90 is wrapped to 270.
    EXPECT_EQ(f.GradientType(), gtLinear);
    EXPECT_EQ(f.Palette().Steps(), 0);
    EXPECT_FLOAT_EQ(f.Winkel(), 270);
    EXPECT_FLOAT_EQ(f.AbstandX(), 1.5f); // kept; drawing holds it to 0.5
}
