/*
 * Checks the in-memory ini file. LoadFromWideStream recognises UTF-16 in either byte order, UTF-8
 * with or without a byte-order mark, and single-byte Windows-1252 text, and it replaces whatever
 * was loaded before. LoadFromNarrowStream adds to the current content and leaves keys that already
 * exist alone. Section and key lookups ignore case, and a section keeps its first spelling.
 * SaveToStream produces UTF-8 with CRLF line ends and a blank line after each section. Typed reads
 * fall back to the default when the text does not convert. The Utf16 and Dump helpers build inputs
 * and flatten the result so each case needs only one comparison.
 */
#include "base/TMyMemIniFile.h"
#include "common/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the byte-order mark for the chosen order, then each UTF-16 code unit as two bytes in that
// order.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        // Splits the code unit into its high byte and its low byte; only their output order
        // depends on bigEndian.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Sections and their raw lines, for one comparison per case.
QString Dump(const TMyMemIniFile& ini) {
    // Prints "[name]" and the section's raw lines joined with '|'. Nothing separates one section
    // from the next, which is why the expected dump reads as one run.
    QString out;
    for (const QString& s : ini.ReadSections())
        out += u'[' + s + u']' + ini.ReadSectionValues(s).join(u'|');
    return out;
}

TEST(TMyMemIniFile, DecodesEveryEncoding) {
    // The non-ASCII letters make each encoding observable, since decoding with the wrong one would
    // change the value read back.
    const QString text = QStringLiteral("[Default]\r\nIDS_A=Gr\u00FC\u00DFe \u20AC\r\n");
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 LE", Utf16(text, false)},
        {"UTF-16 BE", Utf16(text, true)},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"Windows-1252", QByteArray("[Default]\r\nIDS_A=Gr\xFC\xDF"
                                    "e \x80\r\n")},
    };
    // A fresh object for each case, so no case can pass on data left over from another.
    for (const Case& c : cases) {
        TMyMemIniFile ini;
        ini.LoadFromWideStream(c.bytes);
        EXPECT_EQ(ini.ReadString("Default", "IDS_A", "-"), QStringLiteral("Gr\u00FC\u00DFe \u20AC")) << c.what;
    }
}

TEST(TMyMemIniFile, ParsesLinesHeadersAndComments) {
    TMyMemIniFile ini;
    // Line ends mix CR, LF and CRLF, and "k= spaced = value " has blanks on both sides of its
    // first '='.
    ini.LoadFromWideStream("orphan=1\r\n"
                           "[A]\r"
                           "x=1\n"
                           ";x=comment\r\n"
                           "\r\n"
                           "[a]\n"
                           "y=2\r\n"
                           "x=second\r\n"
                           "[B] \n"
                           " [C]\n"
                           "k= spaced = value \n"
                           "[]\n"
                           "no equals sign\n");
    // A and a merge into the first spelling; a blank before or after the brackets makes an
    // ordinary line; lines before the first header are dropped.
    EXPECT_EQ(Dump(ini), QStringLiteral("[A]x=1|y=2|x=second|[B] | [C]|k= spaced = value []no equals sign"));
    // Both the section and the key are matched without case. Where a key repeats, the first line,
    // x=1, wins over x=second.
    EXPECT_EQ(ini.ReadString("a", "X", "-"), "1");
    // The key is the text before the first '=' with its blanks trimmed; the value is everything
    // after that '=', blanks kept.
    EXPECT_EQ(ini.ReadString("A", "k", "-"), " spaced = value ");
    // Only lines with an '=' give keys, each name once and in order. The duplicate x and the
    // bracket-like lines with blanks are not listed.
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"x", "y", "k"}));
    // A line without '=' is kept as a raw line of section "" but is never a key.
    EXPECT_FALSE(ini.ValueExists("", "no equals sign"));
    // "[]" opens a section whose name is empty.
    EXPECT_TRUE(ini.SectionExists(""));
}

TEST(TMyMemIniFile, NarrowStreamMergesWithoutClearing) {
    TMyMemIniFile ini;
    ini.LoadFromWideStream(Utf16("[Default]\nIDS_A=first\n", false));
    // "[DEFAULT]" merges into the existing Default section. IDS_A keeps its earlier value, IDS_B
    // is added, and Other is appended after it. The single non-ASCII byte is expected to come back
    // as ä.
    ini.LoadFromNarrowStream("[DEFAULT]\nIDS_A=later\nIDS_B=new\n[Other]\nz=\xE4\n");
    EXPECT_EQ(ini.ReadString("Default", "IDS_A", "-"), "first");
    EXPECT_EQ(ini.ReadString("Default", "IDS_B", "-"), "new");
    EXPECT_EQ(ini.ReadString("Other", "z", "-"), QStringLiteral("\u00E4"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Default", "Other"}));

    // A wide load clears everything first, so only Fresh remains.
    ini.LoadFromWideStream("[Fresh]\n");
    EXPECT_EQ(ini.ReadSections(), QStringList({"Fresh"}));
}

TEST(TMyMemIniFile, WritesAndSavesCrLfUtf8) {
    TMyMemIniFile ini;
    ini.LoadFromNarrowStream("[S]\nKey=old\nkey=shadowed\n");
    // Replaces the first line whose key matches without case, taking the written spelling KEY. The
    // section keeps its name S, and the later key=shadowed line stays in the output.
    ini.WriteString("s", "KEY", QStringLiteral("n\u00E9u"));
    // T does not exist yet, so it is appended after S. The bool is written as 1 and the float in
    // its shortest form, 0.1.
    ini.WriteInteger("T", "i", -12);
    ini.WriteBool("T", "b", true);
    ini.WriteFloat("T", "f", 0.1);
    // Every line ends in CRLF, each section is followed by one empty CRLF line, and no byte-order
    // mark is written.
    EXPECT_EQ(ini.SaveToStream(), QStringLiteral("[S]\r\nKEY=n\u00E9u\r\nkey=shadowed\r\n\r\n"
                                                 "[T]\r\ni=-12\r\nb=1\r\nf=0.1\r\n\r\n")
                                      .toUtf8());

    // Because ValueExists is false afterwards, the delete must have removed every line keyed key
    // in any case, the shadowed one included.
    ini.DeleteKey("S", "key");
    EXPECT_FALSE(ini.ValueExists("S", "Key"));
    // Erasing a section also matches its name without case.
    ini.EraseSection("t");
    EXPECT_EQ(ini.ReadSections(), QStringList({"S"}));
    ini.WriteString("T", "again", "1");
    EXPECT_EQ(ini.ReadString("t", "AGAIN", "-"), "1");
}

TEST(TMyMemIniFile, ConvertsTypedValues) {
    TMyMemIniFile ini;
    // " 42" has a leading blank and "1,5" uses a comma. big does not fit an int, and empty has no
    // text.
    ini.LoadFromNarrowStream("[V]\nint= 42\nneg=-7\ntwo=2\nzero=0\nyes=yes\nhalf=1,5\ndot=2.25\nbig=99999999999\n"
                             "empty=\n");
    struct Case {
        const char* key;
        int asInt;
        bool asBool;
        double asFloat;
    } cases[] = {
        {"int", 42, true, 42},    {"neg", -7, true, -7},
        {"two", 2, true, 2},      {"zero", 0, false, 0},
        {"yes", -1, false, -1},   {"half", -1, false, 1.5},
        {"dot", -1, false, 2.25}, {"big", -1, false, 99999999999.0},
        {"empty", -1, false, -1}, {"missing", -1, false, -1},
    };
    // Trace: ReadInteger accepts 42 despite the blank, but gives the default for 1,5, 2.25 and the
    // too-large number. ReadBool is true for any nonzero integer. ReadFloat takes a comma or a dot
    // and the large number.
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadInteger("V", c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(ini.ReadBool("V", c.key, false), c.asBool) << c.key;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("V", c.key, -1), c.asFloat) << c.key;
    }
    // yes is not read as a word, so the default true comes back.
    EXPECT_TRUE(ini.ReadBool("V", "yes", true)); // not a number: the default
}

TEST(TMyMemIniFile, FileRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    TMyMemIniFile ini;
    // A file that does not exist loads as empty and still reports success.
    EXPECT_TRUE(ini.LoadFromWideFile(path)); // missing: empty
    ini.WriteString(QStringLiteral("\u0394"), "k", QStringLiteral("\u03A9"));
    ASSERT_TRUE(ini.SaveToFile(path));

    TMyMemIniFile back;
    ASSERT_TRUE(back.LoadFromWideFile(path));
    // The Greek small and capital delta match, so ignoring case covers non-ASCII letters too.
    EXPECT_EQ(back.ReadString(QStringLiteral("\u03B4"), "K", "-"), QStringLiteral("\u03A9"));
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(ini.SaveToFile(dir.filePath("missing-folder/t.ini")));
    EXPECT_FALSE(back.LoadFromWideFile(dir.path())); // a folder cannot be read
}

} // namespace
