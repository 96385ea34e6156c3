#include "richtext/RTFDocument.h"
#include "richtext/TRTFDrawer.h"
#include "richtext/TRTFParser.h"

#include "common/TestSupport.h"

#include <QFont>
#include <QTextBlock>
#include <QTextFragment>
#include <gtest/gtest.h>

void PrintTo(const TRTFProperty& p, std::ostream* os) {
    *os << p.Name.toStdString() << " " << p.Size << " style " << p.Style << " " << p.Color.name().toStdString();
}

namespace {

QString AlignmentName(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) return "centre";
    if (horizontal & Qt::AlignJustify) return "justify";
    if (horizontal & Qt::AlignRight) return "right";
    return "left";
}

// A document as one line per paragraph: its alignment, then every run as
// [text|family size flags colour field], flags b i u s or -. Neighbouring runs that look the same
// are one run, so documents built in different ways compare equal when they show the same.
QStringList Describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::vector<std::pair<QString, QString>> runs; // attributes, text
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const TRTFProperty property = PropertyOfFormat(format);
            QString flags;
            flags += property.Style & TRTFProperty::Bold ? u'b' : u'-';
            flags += property.Style & TRTFProperty::Italic ? u'i' : u'-';
            flags += property.Style & TRTFProperty::Underline ? u'u' : u'-';
            flags += format.fontStrikeOut() ? u's' : u'-';
            QString attributes = QStringLiteral("%1 %2 %3 %4")
                                     .arg(property.Name)
                                     .arg(format.fontPointSize())
                                     .arg(flags, property.Color.name());
            const QString field = format.property(kMergeFieldProperty).toString();
            if (!field.isEmpty()) attributes += " field=" + field;
            if (!runs.empty() && runs.back().first == attributes)
                runs.back().second += it.fragment().text();
            else
                runs.emplace_back(attributes, it.fragment().text());
        }
        QString line = AlignmentName(block.blockFormat().alignment()) + ":";
        for (const auto& [attributes, text] : runs)
            line += "[" + text + "|" + attributes + "]";
        if (runs.empty())
            line += "(" + PropertyOfFormat(block.charFormat()).Name + " " +
                    QString::number(block.charFormat().fontPointSize()) + ")";
        lines << line;
    }
    return lines;
}

QStringList DescribeRTF(const QString& rtf, RTFSource source = RTFSource::Label) {
    QTextDocument document;
    EXPECT_TRUE(ReadRTFInto(rtf, document, source)) << rtf.toStdString();
    return Describe(document);
}

QTextCharFormat Format(const QString& family, double size, int style, QColor colour, bool strike = false) {
    TRTFProperty property{family, 0, style, colour};
    QTextCharFormat format = FormatOfProperty(property);
    format.setFontPointSize(size);
    format.setFontStrikeOut(strike);
    return format;
}

void SetAlignment(QTextCursor& cursor, Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
}

// Fonts, sizes (half points too), colours, every style, the four alignments, fields (two of one
// name side by side), characters inside and outside Windows-1252, RTF's own special characters,
// a tab and an empty paragraph.
void BuildRichDocument(QTextDocument& document) {
    QTextCursor cursor(&document);
    SetAlignment(cursor, Qt::AlignHCenter);
    cursor.insertText("Hello ", Format("Arial", 12, TRTFProperty::Bold, Qt::red));
    cursor.insertText("World", Format("Liberation Serif", 20.5, TRTFProperty::Italic | TRTFProperty::Underline,
                                      QColor(0x12, 0x34, 0x56)));
    cursor.insertBlock();
    SetAlignment(cursor, Qt::AlignJustify);
    cursor.insertText("Привет € {a\\b}\tx 😀 ", Format("DejaVu Sans", 9, 0, Qt::darkGreen, true));
    cursor.setCharFormat(Format("Arial", 12, TRTFProperty::Bold, Qt::black));
    InsertMergeField(cursor, "Vorname");
    InsertMergeField(cursor, "Vorname");
    cursor.insertText(" ");
    InsertMergeField(cursor, "Last Name");
    cursor.insertBlock(QTextBlockFormat(), Format("Arial", 30, 0, Qt::black));
    SetAlignment(cursor, Qt::AlignRight);
    cursor.insertBlock();
    SetAlignment(cursor, Qt::AlignLeft);
    cursor.insertText("end", Format("Arial", 8, 0, Qt::blue));
}

TRTFAttributeChange SizeChange(int size, int setStyle = 0) {
    TRTFAttributeChange change;
    change.Size = size;
    change.SetStyle = setStyle;
    return change;
}

} // namespace

TEST(RTFDocument, RoundTripKeepsEverythingTheDocumentShows) {
    QTextDocument original;
    BuildRichDocument(original);
    const QString rtf = WriteRTF(original);
    QTextDocument copy;
    ASSERT_TRUE(ReadRTFInto(rtf, copy)) << rtf.toStdString();
    EXPECT_EQ(Describe(copy), Describe(original)) << rtf.toStdString();
    EXPECT_EQ(Describe(original).size(), 4);
    ASSERT_EQ(MergeFields(copy).size(), 3u);
    EXPECT_EQ(MergeFields(copy)[1].Name, "Vorname");
    EXPECT_EQ(MergeFields(copy)[2].Name, "Last Name");
    // Written again, nothing changes.
    EXPECT_EQ(WriteRTF(copy), rtf);
}

// Runs that write no characters (control characters, line breaks at the ends of runs) must not
// leave formatting that reads back as nothing: the second save would differ from the first.
TEST(RTFDocument, SavingWhatWasSavedChangesNothing) {
    const QString lineBreak(QChar::LineSeparator);
    const struct {
        const char* name;
        QStringList runs;   // alternately plain and italic
        bool unseen = false; // instead alternately without and with letter spacing, which RTF does not keep
    } cases[] = {
        {"a control-character run ends the paragraph", {"Italic serif", "\x01"}},
        {"a line break run before italic text", {"a", lineBreak, "Caf and"}},
        {"a paragraph of control characters only", {"\x02\x03"}},
        {"a line break at the end", {"end", lineBreak}},
        {"two line breaks", {"x" + lineBreak + lineBreak, "y"}},
        {"a line break first", {lineBreak + "x"}},
        {"runs that differ only in what is not kept", {"ab", "12", "cd"}, true},
        {"a left-out character between runs that look the same", {"ab", "\x01", "12"}, true},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        QTextCursor cursor(&document);
        bool italic = false;
        for (const QString& run : c.runs) {
            QTextCharFormat format = Format("Liberation Serif", 12, 0, Qt::black);
            if (c.unseen) {
                if (italic) format.setFontLetterSpacing(120);
            } else {
                format.setFontItalic(italic);
            }
            cursor.insertText(run, format);
            italic = !italic;
        }
        const QString first = WriteRTF(document);
        QTextDocument again;
        ASSERT_TRUE(ReadRTFInto(first, again)) << c.name;
        EXPECT_EQ(WriteRTF(again), first) << c.name;
    }
}

TEST(RTFDocument, WrittenRTFIsAsciiInTheFormTheDrawerReads) {
    QTextDocument document;
    BuildRichDocument(document);
    const QString rtf = WriteRTF(document);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst Vorname}{\\fldrslt <Vorname>}}"));
    EXPECT_TRUE(rtf.contains("\\'80")) << "the euro sign is in Windows-1252";
    EXPECT_TRUE(rtf.contains("\\u1055?")) << "Cyrillic is not";
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")) << "a character beyond 16 bits is a pair of code units";
    EXPECT_TRUE(rtf.contains("\\{a\\\\b\\}\\tab x"));
    EXPECT_TRUE(rtf.contains("\\pard\\qj")) << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\pard"), 4);
    EXPECT_EQ(rtf.count("\\par\r\n"), 3) << "no paragraph mark after the last paragraph";

    // The parser hands the field instruction over as the bare field name, which the drawer takes.
    TRTFParser parser;
    QStringList afterInstruction;
    bool inInstruction = false;
    parser.OnControlWord = [&](TRTFParser&, const QString& word, bool, int) { inInstruction = word == "fldinst"; };
    parser.OnText = [&](TRTFParser&, const QString& text) {
        if (inInstruction) afterInstruction << text;
        inInstruction = false;
    };
    parser.Parse(rtf.toLatin1());
    EXPECT_EQ(afterInstruction, QStringList({"Vorname", "Vorname", "Last Name"}));
}

TEST(RTFDocument, ReadsTheRTFOfOtherWriters) {
    const QString head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;}";
    const struct {
        QString body;
        QStringList expected;
    } cases[] = {
        {"\\f0\\fs21\\b x\\b0 y}", {"left:[x|Arial 10.5 b--- #000000][y|Arial 10.5 ---- #000000]"}},
        {"\\ul a\\ulnone b\\uldb c\\ul0 d\\strike e\\i f}",
         {"left:[a|Arial 12 --u- #000000][b|Arial 12 ---- #000000][c|Arial 12 --u- #000000]"
          "[d|Arial 12 ---- #000000][e|Arial 12 ---s #000000][f|Arial 12 -i-s #000000]"}},
        {"{\\b\\cf1 in}out}", {"left:[in|Arial 12 b--- #ff0000][out|Arial 12 ---- #000000]"}},
        {"\\b\\cf1\\fs40 a\\plain b}", {"left:[a|Arial 20 b--- #ff0000][b|Arial 12 ---- #000000]"}},
        // Bytes in the font's character set; an unknown font number takes the first font.
        {"\\f1 \\'cf\\'f0\\'e8 \\f7 x}", {"left:[При |Times 12 ---- #000000][x|Arial 12 ---- #000000]"}},
        {"\\cf9 a\\cf0 b}", {"left:[ab|Arial 12 ---- #000000]"}},
        {"\\qc a\\par\\pard b\\par\\qr c\\par\\qj d\\par\\par}",
         {"centre:[a|Arial 12 ---- #000000]", "left:[b|Arial 12 ---- #000000]", "right:[c|Arial 12 ---- #000000]",
          "justify:[d|Arial 12 ---- #000000]"}},
        {"a\\tab b\\line c\\~d\\lquote}", {"left:[a\tb\u2028c\u00a0d\u2018|Arial 12 ---- #000000]"}},
        {"a{\\*\\unknown hidden}{\\*\\bkmkstart x}b{\\shp{\\*\\shpinst{\\sp{\\sn f}{\\sv 1}}}}c}",
         {"left:[abc|Arial 12 ---- #000000]"}},
        // Fields in this program's form and in a word processor's, with the name quoted and switches.
        {"{\\field{\\*\\fldinst Name}{\\fldrslt <Name>}}}", {"left:[<Name>|Arial 12 ---- #000000 field=Name]"}},
        {"{\\field{\\*\\fldinst { MERGEFIELD \"Last Name\" \\\\* MERGEFORMAT }}{\\fldrslt {\\b \\'abLast Name\\'bb}}}"
         "\\par}",
         {"left:[<Last Name>|Arial 12 b--- #000000 field=Last Name]"}},
        {"{\\field{\\*\\fldinst MERGEFIELD City\\\\* Upper}{\\fldrslt x}}}",
         {"left:[<City>|Arial 12 ---- #000000 field=City]"}},
        // No instruction: the result is plain text.
        {"{\\field{\\*\\fldinst }{\\fldrslt shown}}}", {"left:[shown|Arial 12 ---- #000000]"}},
        // An empty paragraph keeps its font.
        {"\\fs50 \\par b}", {"left:(Arial 25)", "left:[b|Arial 25 ---- #000000]"}},
        // A new paragraph keeps the character formatting, as word processors have it.
        {"\\pard\\b\\fs22 one\\par\\pard two}", {"left:[one|Arial 11 b--- #000000]", "left:[two|Arial 11 b--- #000000]"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeRTF(head + c.body, RTFSource::Pasted), c.expected) << c.body.toStdString();

    // The document's code page decodes bytes of fonts that name no character set.
    EXPECT_EQ(DescribeRTF("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'c4\\'e0}", RTFSource::Pasted),
              QStringList{"left:[Да|Arial 12 ---- #000000]"});
}

TEST(RTFDocument, ReadsLibreOfficeDocuments) {
    const struct {
        const char* file;
        QStringList expected;
    } cases[] = {
        {"rtf/lo-styled.rtf",
         {"centre:[Kartello|Liberation Serif 20 b--- #c00000][ |Liberation Serif 12 ---- #000000]"
          "[small blue italic|Liberation Sans 9 -i-- #0000ff]",
          "justify:[green underlined mono|DejaVu Sans Mono 14 --u- #008000][ |Liberation Serif 12 ---- #000000]"
          "[struck|Liberation Sans 12 ---s #000000][ |Liberation Serif 12 ---- #000000]"
          "[Привет|Liberation Sans 16 bi-- #000000][ |Liberation Serif 12 ---- #000000]"
          "[Grüße €|Liberation Sans 12 ---s #000000]",
          "right:[right|Liberation Sans 9 -i-- #0000ff]"}},
        {"rtf/lo-mergefield.rtf",
         {"left:[Dear |Liberation Serif 12 ---- #000000][<FirstName>|Liberation Sans 11 b--- #000000 field=FirstName]"
          "[,|Liberation Serif 12 ---- #000000]"}},
        {"rtf/lo-from-html.rtf",
         {"centre:[Centred Red|Liberation Sans 18 b--- #ff0000]",
          "left:[Italic serif|Liberation Serif 12 -i-- #000000][ and |Liberation Serif 12 ---- #000000]"
          "[underlined|Liberation Serif 12 --u- #000000][ text|Liberation Serif 12 ---- #000000]"}},
    };
    for (const auto& c : cases) {
        const QString rtf = QString::fromLatin1(ReadFile(FixturePath(c.file)));
        ASSERT_FALSE(rtf.isEmpty()) << c.file;
        EXPECT_EQ(DescribeRTF(rtf, RTFSource::Pasted), c.expected) << c.file;
        // What we store of it reads back, and draws, the same.
        QTextDocument document;
        ReadRTFInto(rtf, document, RTFSource::Pasted);
        EXPECT_EQ(DescribeRTF(WriteRTF(document)), c.expected) << c.file;
    }
}

TEST(RTFDocument, BrokenRTFFailsAndKeepsWhatWasRead) {
    const struct {
        const char* file;
        QString kept;
    } cases[] = {
        {"rtf/broken-truncated.rtf", "Kartello small blue italic\ngreen underlined mono"},
        {"rtf/broken-unbalanced.rtf", "before"},
        {"rtf/broken-bad-hex.rtf", ""},
        {"rtf/broken-huge-bin.rtf", "kept"},
    };
    for (const auto& c : cases) {
        const QString rtf = QString::fromLatin1(ReadFile(FixturePath(c.file)));
        ASSERT_FALSE(rtf.isEmpty()) << c.file;
        QTextDocument document;
        EXPECT_FALSE(ReadRTFInto(rtf, document)) << c.file;
        EXPECT_TRUE(document.toPlainText().startsWith(c.kept))
            << c.file << ": " << document.toPlainText().toStdString();
        // A whole-text change must not cut the text down to what the reader reached.
        EXPECT_EQ(ApplyToWholeText(rtf, SizeChange(30)), rtf) << c.file;
        EXPECT_EQ(FirstCharProperty(rtf), TRTFProperty()) << c.file;
    }
    // Characters that cannot be bytes, nesting at the parser's limit, and the document's own marks.
    QTextDocument document;
    EXPECT_TRUE(ReadRTFInto(QString("{\\rtf1 a\u4e00b\\u64976?c}"), document));
    EXPECT_EQ(document.toPlainText(), "a?bc");
    EXPECT_FALSE(ReadRTFInto(QString(5000, u'{'), document));
}

// Label files hand over RTF as Windows-1252 text: a raw byte 0x80 arrives as the euro sign and
// must read as one, in the editor as in the drawer.
TEST(RTFDocument, StoredTextIsReadThroughTheFilesCodePage) {
    const QString stored = QString::fromUtf8("{\\rtf1 5 \u20ac \\'80}");
    QTextDocument document;
    ASSERT_TRUE(ReadRTFInto(stored, document));
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("5 € €"));
    TRTFDrawer drawer;
    drawer.LoadRTF(stored);
    QString text;
    for (const TRTFToken& t : drawer.Tokens())
        text += t.Text;
    EXPECT_EQ(text, QString::fromUtf8("5 € €"));
}

TEST(RTFDocument, WholeTextChangesKeepFieldsAndParagraphs) {
    QTextDocument original;
    BuildRichDocument(original);
    TRTFAttributeChange change;
    change.Name = "Liberation Sans";
    change.Size = 14;
    change.Color = QColor(Qt::magenta);
    change.SetStyle = TRTFProperty::Bold;
    change.ClearStyle = TRTFProperty::Italic;
    const QString changed = ApplyToWholeText(WriteRTF(original), change);
    QTextDocument document;
    ASSERT_TRUE(ReadRTFInto(changed, document));
    EXPECT_EQ(document.toPlainText(), original.toPlainText());
    EXPECT_EQ(MergeFields(document).size(), 3u);
    int runs = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().alignment(),
                  original.findBlockByNumber(block.blockNumber()).blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it, ++runs) {
            const TRTFProperty property = PropertyOfFormat(it.fragment().charFormat());
            EXPECT_EQ(property.Name, "Liberation Sans");
            EXPECT_EQ(property.Size, 14);
            EXPECT_EQ(property.Color, QColor(Qt::magenta));
            EXPECT_TRUE(property.Style & TRTFProperty::Bold);
            EXPECT_FALSE(property.Style & TRTFProperty::Italic);
        }
    }
    EXPECT_GT(runs, 3);
    // Underline was left alone: "World" keeps it, "Hello" has none.
    EXPECT_EQ(FirstCharProperty(changed),
              (TRTFProperty{"Liberation Sans", 14, TRTFProperty::Bold, QColor(Qt::magenta)}));
    EXPECT_TRUE(changed.contains("\\b\\ul World")) << changed.toStdString();

    // An empty text keeps the change for what will be typed.
    EXPECT_EQ(FirstCharProperty(ApplyToWholeText("", SizeChange(30, TRTFProperty::Underline))),
              (TRTFProperty{"Arial", 30, TRTFProperty::Underline, Qt::black}));
}

TEST(RTFDocument, FirstCharacterProperties) {
    EXPECT_EQ(FirstCharProperty(""), TRTFProperty());
    EXPECT_EQ(FirstCharProperty("{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red1\\green2\\blue3;}"
                                "\\par\\f0\\fs21\\b\\i\\ul\\cf1 x\\plain y}"),
              (TRTFProperty{"Times", 10, TRTFProperty::Bold | TRTFProperty::Italic | TRTFProperty::Underline,
                            QColor(1, 2, 3)}));
}

TEST(RTFDocument, PlainTextInOneFont) {
    const TRTFProperty property{"Liberation Mono", 16, TRTFProperty::Italic, QColor(0, 0, 200)};
    const QString rtf = PlainTextToRTF("one\r\ntwo\n\nthree {x}\rfour", property);
    const QString runs = "|Liberation Mono 16 -i-- #0000c8]";
    EXPECT_EQ(DescribeRTF(rtf), QStringList({"left:[one" + runs, "left:[two" + runs, "left:(Liberation Mono 16)",
                                             "left:[three {x}" + runs, "left:[four" + runs}));
    EXPECT_EQ(FirstCharProperty(rtf), property);
    EXPECT_EQ(FirstCharProperty(PlainTextToRTF("", property)), property);
}

TEST(RTFDocument, MergeFieldsAreUnitsOfTheirText) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText("ab");
    InsertMergeField(cursor, "X");
    InsertMergeField(cursor, "X");
    cursor.insertText("c");
    InsertMergeField(cursor, "  ");
    EXPECT_EQ(document.toPlainText(), "ab<X><X>c");
    EXPECT_EQ(MergeFields(document), (std::vector<TMergeFieldSpan>{{2, 5, "X"}, {5, 8, "X"}}));
    EXPECT_EQ(MergeFieldAt(document, 4), (TMergeFieldSpan{2, 5, "X"}));
    EXPECT_EQ(MergeFieldAt(document, 5), (TMergeFieldSpan{5, 8, "X"}));
    EXPECT_FALSE(MergeFieldAt(document, 1));
    EXPECT_FALSE(MergeFieldAt(document, 8)) << "text typed after a field is not part of it";

    // Text that took a field's format when typed beside it stays text.
    QTextCharFormat marked;
    marked.setProperty(kMergeFieldProperty, "X");
    cursor.insertText("q<X>", marked);
    EXPECT_EQ(MergeFields(document), (std::vector<TMergeFieldSpan>{{2, 5, "X"}, {5, 8, "X"}, {10, 13, "X"}}));

    QTextDocument copy;
    ASSERT_TRUE(ReadRTFInto(WriteRTF(document), copy));
    EXPECT_EQ(MergeFields(copy), MergeFields(document));
    EXPECT_EQ(copy.toPlainText(), "ab<X><X>cq<X>");
}

// Whatever was read, saving it and reading the result gives the same RTF again (found by fuzzing).
TEST(RTFDocument, SavingWhatWasReadIsStable) {
    const char* inputs[] = {
        "{\\rtf1{\\fonttbl{\\f0 \\'01\\'02;}}\\f0 x}",
        "{\\rtf1{\\field{\\*\\fldinst MERGEFIELD \" MERGEFIELD Name \"}{\\fldrslt x}}}",
        "{\\rtf1{\\field{\\*\\fldinst MERGEFIELD {\\field{\\*\\fldinst inner}}}{\\fldrslt x}}}",
        "{\\rtf1 a\\line b\\par\\par\\qc\\par}",
        "{\\rtf1{\\field{\\*\\fldinst Na\tme}{\\fldrslt x}}}", // a tab character in a field name
    };
    for (const char* input : inputs) {
        QTextDocument first;
        ReadRTFInto(input, first);
        const QString written = WriteRTF(first);
        QTextDocument second;
        ASSERT_TRUE(ReadRTFInto(written, second)) << input;
        EXPECT_EQ(WriteRTF(second), written) << input;
        EXPECT_EQ(MergeFields(second).size(), MergeFields(first).size()) << input;
    }
    QTextDocument document;
    ReadRTFInto(inputs[1], document);
    EXPECT_EQ(MergeFields(document).at(0).Name, "Name");
}

namespace {

// What the drawer draws of a rich text: every word, break, paragraph end and field with its font
// and the alignment in force. Alignment marks themselves are left out: two texts that set the same
// alignment with different marks draw the same.
QStringList DrawnTokens(const QString& rtf) {
    TRTFDrawer drawer;
    drawer.LoadRTF(rtf);
    QStringList out;
    int alignment = 0;
    for (const TRTFToken& t : drawer.Tokens()) {
        if (t.Kind == TRTFToken::AlignChange) {
            alignment = t.Alignment;
            continue;
        }
        out << QStringLiteral("%1'%2'%3 %4/%5/%6/%7 a%8")
                   .arg(t.Kind)
                   .arg(t.Text, t.FieldName, t.FontName == "Default" ? QStringLiteral("Arial") : t.FontName)
                   .arg(t.FontSize)
                   .arg(t.Style)
                   .arg(t.Color.name())
                   .arg(alignment);
    }
    return out;
}

} // namespace

// The editor and the drawer read stored RTF each for its own purpose, but a text opened in the
// editor and saved unchanged must draw as before: the editor shows what the label shows.
TEST(RTFDocument, TextSavedFromTheEditorDrawsAsBefore) {
    const char* stored[] = {
        // As this program writes it.
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Liberation Serif;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\f0\\fs24\\cf1\\b Hello\\b0  \\f1\\i World\\par\\pard\\qr\\f0\\fs20\\cf0 "
        "{\\field{\\*\\fldinst Vorname}{\\fldrslt <Vorname>}} and {\\field{\\*\\fldinst Last Name}{\\fldrslt x}}}",
        // As a word processor's rich-edit control stores it, with groups, \plain and hyphens.
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
        "\\viewkind4\\uc1\\pard\\qc\\lang1031\\f0\\fs24 12 Baker Street\\par\r\n\\pard\\cf1\\b\\f1\\fs32 "
        "Self-adhesive {\\i\\ul labels}\\cf0\\b0\\f0\\fs20\\tab x\\par\r\n\\plain\\fs18\\strike gone\\strike0\\par\r\n}",
        // Sizes in half points, an unknown font number, colours out of range.
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red1\\green2\\blue3;}"
        "\\f0\\fs23 odd \\f9\\cf7 unknown\\cf1  coloured\\par\\qj justified text}",
        // Text that names no size or font, \\plain and \\pard without a size, a field without a name.
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\b first {\\fs30 big {\\plain small}} \\pard after\\par"
        "{\\field{\\*\\fldinst }{\\fldrslt hidden}}\\i last}",
    };
    for (const char* rtf : stored) {
        QTextDocument document;
        ASSERT_TRUE(ReadRTFInto(rtf, document)) << rtf;
        const QString saved = WriteRTF(document);
        EXPECT_EQ(DrawnTokens(saved), DrawnTokens(rtf)) << rtf << "\nsaved as\n" << saved.toStdString();
    }
}
