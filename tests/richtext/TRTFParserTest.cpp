#include "richtext/TRTFParser.h"
#include "richtext/RTFParseException.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// What a parse fired, one entry per event ("G1" group at depth 1, "W:fs=24", "W:b", "T:text"), and
// the message of the exception that ended it, if any.
struct Trace {
    QStringList events;
    QString error;
};

Trace TraceOf(const QByteArray& rtf) {
    Trace trace;
    TRTFParser parser;
    parser.OnText = [&](TRTFParser&, const QString& text) { trace.events << "T:" + text; };
    parser.OnControlWord = [&](TRTFParser&, const QString& word, bool hasParameter, int parameter) {
        trace.events << "W:" + word + (hasParameter ? "=" + QString::number(parameter) : QString());
    };
    parser.OnGroup = [&](TRTFParser& sender) { trace.events << "G" + QString::number(sender.Depth()); };
    try {
        parser.Parse(rtf);
    } catch (const RTFParseException& e) {
        trace.error = e.message();
    }
    return trace;
}

struct Case {
    const char* rtf;
    QStringList events;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Trace trace = TraceOf(c.rtf);
        EXPECT_EQ(trace.error, QString()) << c.rtf;
        EXPECT_EQ(trace.events, c.events) << c.rtf;
    }
}

} // namespace

TEST(RTFParser, EventsOfSmallTexts) {
    ExpectCases({
        {"{\\b bold}", {"G1", "W:b", "T:bold", "G0"}},
        // The space after a parameter is its delimiter; a further space is text.
        {"\\fs24 x", {"W:fs=24", "T:x"}},
        {"\\fs24  x", {"W:fs=24", "T: x"}},
        {"\\fs24x", {"W:fs=24", "T:x"}},
        {"\\li-360 a", {"W:li=-360", "T:a"}},
        {"\\li-x", {"W:li", "T:x"}},
        {"\\B0\\Par a", {"W:b=0", "W:par", "T:a"}},
        {"ab\\par cd", {"T:ab", "W:par", "T:cd"}},
        {"a\r\nb\n", {"T:ab"}},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hi}",
         {"G1", "W:rtf=1", "G2", "W:fonttbl", "G3", "W:f=0", "T:Arial;", "G2", "G1", "W:f=0", "T:Hi", "G0"}},
        {"{\\*\\generator x;}", {"G1", "W:*", "W:generator", "T:x;", "G0"}},
        {"\\~\\-\\_", {"W:~", "W:-", "W:_"}},
        // Character words do not end the text run; only the exact spelling counts, except for the
        // double quotes.
        {"\\lquote\\rquote\\bullet\\endash\\emdash\\LDBLQUOTE\\rdblquote\\{\\}\\\\",
         {QString::fromUtf8("T:‘’•–—“”{}\\")}},
        {"\\Lquote x", {"W:lquote", "T:x"}},
        // Text after the last group, and a minus sign at the very end.
        {"{\\b}tail", {"G1", "W:b", "G0", "T:tail"}},
        {"a\\li-", {"T:a"}},
        {"", {}},
    });
}

TEST(RTFParser, SkippedDestinationsHideTextAndWordsUntilTheirGroupCloses) {
    TRTFParser parser;
    ASSERT_EQ(parser.SkipList().size(), 32);
    for (const QString& word : parser.SkipList()) {
        const QByteArray rtf = "{\\" + word.toUpper().toLatin1() + " hidden\\b{\\i nested}\\'e4}shown\\b";
        EXPECT_EQ(TraceOf(rtf).events, (QStringList{"G1", "G2", "G1", "G0", "T:shown", "W:b"})) << rtf.constData();
    }
    ExpectCases({
        {"{\\info{\\title Doc}x}y", {"G1", "G2", "G1", "G0", "T:y"}},
        // Text before the word still counts; the skip ends with the group the word is in.
        {"{a\\pict b}{c}", {"G1", "T:a", "G0", "G1", "T:c", "G0"}},
        {"{{\\stylesheet s}t}", {"G1", "G2", "G1", "T:t", "G0"}},
    });
}

TEST(RTFParser, BinarySkipsExactlyItsByteCount) {
    ExpectCases({
        // The data holds braces and a backslash that would otherwise unbalance the groups.
        {"{\\pict\\bin4 }{\\'}tail", {"G1", "G0", "T:tail"}},
        {"{\\pict\\bin0 }tail", {"G1", "G0", "T:tail"}},
        {"{\\pict\\bin-3 }tail", {"G1", "G0", "T:tail"}},
        // The count is bounded by the bytes left.
        {"\\bin99999999999999 {{{", {}},
    });
    EXPECT_EQ(TraceOf("{\\pict\\bin50 ab").error, "Unmatched Brace");
}

TEST(RTFParser, HexEscapesAreWindows1252) {
    ExpectCases({
        {"\\'e4\\'C4", {QString::fromUtf8("T:äÄ")}},
        {"\\'80\\'93", {QString::fromUtf8("T:€“")}},
        {"\\'7b\\'5c\\'7d", {"T:{\\}"}},
        {"a\\'e4b", {QString::fromUtf8("T:aäb")}},
    });
}

TEST(RTFParser, BytesAreDecodedInTheCharsetAHandlerChose) {
    // The handler switches on \f as the drawer does: font 1 is Cyrillic, 2 Shift-JIS, 3 symbol.
    const auto decode = [](const QByteArray& rtf) {
        QString text;
        TRTFParser parser;
        parser.OnText = [&](TRTFParser&, const QString& t) { text += t; };
        parser.OnControlWord = [](TRTFParser& sender, const QString& word, bool, int parameter) {
            static const int sets[] = {0, 204, 128, 2};
            if (word == "f") sender.SetCharset(sets[parameter]);
        };
        parser.Parse(rtf);
        return text;
    };
    EXPECT_EQ(decode("\\'cf\\f1 \\'cf\\'f0\\f0\\'cf"), QString::fromUtf8("ÏПрÏ"));
    // A double-byte character split over two escapes is decoded as one.
    EXPECT_EQ(decode("\\f2\\'82\\'a0"), QString::fromUtf8("あ"));
    // Named characters and \\u stay Unicode in any set; a symbol font keeps its byte numbers.
    EXPECT_EQ(decode("\\f1\\endash\\u1055?\\f3\\'4a"), QString::fromUtf8("–П") + QChar(0x4A));
    // A lead byte without its second byte becomes a replacement character, before and after a
    // change of set.
    EXPECT_EQ(decode("\\f2\\'82\\f0 x\\f2 y\\'82"),
              QString(QChar(QChar::ReplacementCharacter)) + "xy" + QChar(QChar::ReplacementCharacter));
}

TEST(RTFParser, UnicodeEscapesDropTheirFallback) {
    ExpectCases({
        {"\\u8364?x", {QString::fromUtf8("T:€x")}},
        {"\\u8364 ?x", {QString::fromUtf8("T:€x")}},
        {"\\u-4064?", {QString("T:") + QChar(0xF020)}},
        // A pair of surrogates makes one character.
        {"\\u-10179?\\u-8704?", {QString::fromUtf8("T:😀")}},
        {"\\u70000?", {QString("T:") + QChar(QChar::ReplacementCharacter)}},
        // Escapes, character words and binary data each stand for one fallback character.
        {"\\uc2\\u8364\\'80\\'81x", {QString::fromUtf8("T:€x")}},
        {"\\u8364\\lquote x", {QString::fromUtf8("T:€x")}},
        {"\\u8364\\bin2 {}x", {QString::fromUtf8("T:€x")}},
        {"\\uc0\\u8364 x", {QString::fromUtf8("T:€x")}},
        {"\\uc-5\\u8364 x", {QString::fromUtf8("T:€x")}},
        // The count belongs to its group, and a group boundary ends the fallback.
        {"{\\uc2 a}\\u8364?b", {"G1", "T:a", "G0", QString::fromUtf8("T:€b")}},
        {"\\uc3\\u8364 a{b}", {QString::fromUtf8("T:€"), "G1", "T:b", "G0"}},
        // Without a parameter it is an ordinary word.
        {"\\u x", {"W:u", "T:x"}},
    });
}

TEST(RTFParser, MalformedInputRaisesTheParseError) {
    const struct {
        const char* rtf;
        const char* error;
        QStringList events;
    } cases[] = {
        {"text}", "StackUnderflow", {"T:text"}},
        {"{a}}b", "StackUnderflow", {"G1", "T:a", "G0"}},
        {"{", "Unmatched Brace", {"G1"}},
        {"{{a}", "Unmatched Brace", {"G1", "G2", "T:a", "G1"}},
        {"a\\'zz", "Invalid hex escape", {}},
        {"a\\'4g", "Invalid hex escape", {}},
        // Escapes cut off by the end of the input.
        {"a\\'e", "RTF ends inside an escape", {}},
        {"a\\'", "RTF ends inside an escape", {}},
        {"a\\", "RTF ends inside an escape", {}},
    };
    for (const auto& c : cases) {
        const Trace trace = TraceOf(c.rtf);
        EXPECT_EQ(trace.error, c.error) << c.rtf;
        EXPECT_EQ(trace.events, c.events) << c.rtf;
    }
}

TEST(RTFParser, NestingDepthIsBounded) {
    const int max = TRTFParser::kMaxDepth;
    const QByteArray deepest = QByteArray(max, '{') + "x" + QByteArray(max, '}');
    const Trace ok = TraceOf(deepest);
    EXPECT_EQ(ok.error, QString());
    EXPECT_EQ(ok.events.size(), 2 * max + 1);
    EXPECT_EQ(ok.events[max - 1], "G" + QString::number(max));
    EXPECT_EQ(ok.events[max], "T:x");

    EXPECT_EQ(TraceOf(QByteArray(max + 1, '{')).error, "Groups nested too deeply");
    EXPECT_EQ(TraceOf(QByteArray(1000000, '{') + QByteArray(1000000, '}')).error, "Groups nested too deeply");
}

TEST(RTFParser, HugeParametersAreClampedWithoutOverflow) {
    ExpectCases({
        {"\\fs99999999999999999999 x", {"W:fs=2147483647", "T:x"}},
        {"\\li-99999999999999999999 x", {"W:li=-2147483647", "T:x"}},
        {"\\fs2147483647 x", {"W:fs=2147483647", "T:x"}},
        {"\\fs2147483648 x", {"W:fs=2147483647", "T:x"}},
        {"\\u-99999999999?x", {QString("T:") + QChar(QChar::ReplacementCharacter) + "x"}},
        // A fallback longer than the input just takes the rest.
        {"\\uc99999999999\\u65 abc", {"T:A"}},
    });
}

TEST(RTFParser, ParsingAgainStartsFresh) {
    TRTFParser parser;
    QStringList texts;
    parser.OnText = [&](TRTFParser&, const QString& text) { texts << text; };
    EXPECT_THROW(parser.Parse("{\\info{x"), RTFParseException);
    parser.Parse("\\u8364?a");
    EXPECT_EQ(texts, QStringList{QString::fromUtf8("€a")});
    EXPECT_EQ(parser.Depth(), 0);
}
