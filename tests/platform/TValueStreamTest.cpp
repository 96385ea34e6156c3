/*
 * Tests TValueStream, which writes and reads tagged values made of a tag byte and a little-endian
 * payload. It checks the current encoding byte for byte and the reading of the older, narrower
 * one. It also covers Windows-1252 text, the exact error text when a tag does not match, lenient
 * reading, and errors when a value runs past the data.
 */
#include "platform/TValueStream.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

TEST(TValueStream, WritesTheCurrentEncoding) {
    TValueStream s;
    s.WriteInteger(300);
    s.WriteString(QStringLiteral("Abc"));
    s.WriteString(QString());
    s.WriteBoolean(true);
    s.WriteLongint(-2);
    s.WriteSingle(1.0f);
    s.WriteDouble(2.0);
    s.WriteStream(QByteArray("xy"));
    s.WriteBlockByte(24);
    // Each value is its tag and then its payload. 300 is 0x12C, written as 2C 01 00 00, and -2 is
    // FE FF FF FF. A string has a four-byte length, so the empty one is 06 00000000. The block
    // byte 24 is a bare 18 with no tag.
    EXPECT_EQ(s.Data(), Hex("02 2C010000"
                            "06 03000000 416263"
                            "06 00000000"
                            "00 01"
                            "03 FEFFFFFF"
                            "04 0000803F"
                            "05 0000000000000040"
                            "08 7879"
                            "18"));
}

TEST(TValueStream, ReadsBothFormats) {
    // In the old format an integer has two bytes and a string length one byte, so 2C01 reads as
    // 300 and 03 as a length of three.
    TValueStream old(Hex("02 2C01 06 03 416263 02 FFFF"));
    old.SetOldFormat(true);
    EXPECT_EQ(old.ReadInteger(), 300);
    EXPECT_EQ(old.ReadString(), "Abc");
    EXPECT_EQ(old.ReadInteger(), -1); // sign-extended
    EXPECT_TRUE(old.AtEnd());

    TValueStream current(Hex("02 2C010000 06 03000000 416263 06 00000000 08 0102"));
    EXPECT_EQ(current.ReadInteger(), 300);
    EXPECT_EQ(current.ReadString(), "Abc");
    EXPECT_EQ(current.ReadString(), "");
    EXPECT_EQ(current.ReadStream(2), Hex("0102"));
}

TEST(TValueStream, TextIsWindows1252) {
    TValueStream s;
    s.WriteString(QString::fromUtf8("Kassettenlänge €"));
    TValueStream r(s.Data());
    EXPECT_EQ(r.ReadString(), QString::fromUtf8("Kassettenlänge €"));
    // In the code page ä is the single byte E4, so the data must contain it rather than a UTF-8
    // sequence.
    EXPECT_TRUE(s.Data().contains("\xe4"));
}

TEST(TValueStream, AWrongTagIsAnErrorWithTheKindsText) {
    struct Case {
        QByteArray bytes;
        std::function<void(TValueStream&)> read;
        const char* text;
    };
    // Each case gives a tag that does not match the read, and the exception text must match
    // exactly, with its uneven capitals.
    const Case cases[] = {
        {Hex("03 01000000"), [](TValueStream& s) { s.ReadInteger(); }, "no Integer Found"},
        {Hex("02 01000000"), [](TValueStream& s) { s.ReadLongint(); }, "no Longint found"},
        {Hex("05 0000000000000000"), [](TValueStream& s) { s.ReadSingle(); }, "no Single found"},
        {Hex("04 00000000"), [](TValueStream& s) { s.ReadDouble(); }, "no Double found"},
        {Hex("02 00000000"), [](TValueStream& s) { s.ReadString(); }, "no String found"},
        {Hex("02 00"), [](TValueStream& s) { s.ReadBoolean(); }, "No Boolean"},
        {Hex("06 00"), [](TValueStream& s) { s.ReadStream(1); }, "no Stream found"},
    };
    for (const Case& c : cases) {
        TValueStream s(c.bytes);
        try {
            c.read(s);
            ADD_FAILURE() << c.text << ": no error";
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.message(), c.text);
        }
    }
}

TEST(TValueStream, LenientReadingGivesEmptyValuesAndGoesOn) {
    TValueStream s(Hex("03 02 2A000000"));
    s.SetLenient(true);
    // The next read then sees 02 2A000000, which is the integer 42.
    EXPECT_EQ(s.ReadInteger(), 0); // tag 3 is consumed, its payload is not
    EXPECT_EQ(s.ReadInteger(), 42);
}

TEST(TValueStream, ValuesRunningPastTheEndAreErrors) {
    using Read = std::function<void(TValueStream&)>;
    const Read integer = [](TValueStream& s) { s.ReadInteger(); };
    const Read string = [](TValueStream& s) { s.ReadString(); };
    // A string length of FFFFFF7F is 2147483647 as a signed 32-bit value, and FFFFFFFF is -1. Both
    // must raise EStreamError, as must any payload shorter than its declared size.
    const std::pair<QByteArray, Read> cases[] = {
        {Hex("02 2C01"), integer},                                   // integer cut short
        {QByteArray(), integer},                                     // nothing at all
        {Hex("06 05000000 4142"), string},                           // string longer than the data
        {Hex("06 FFFFFF7F"), string},                                // absurd string length
        {Hex("06 FFFFFFFF"), string},                                // negative string length
        {Hex("05 00"), [](TValueStream& s) { s.ReadDouble(); }},     // double cut short
        {Hex("08 0102"), [](TValueStream& s) { s.ReadStream(3); }},  // stream longer than the data
        {Hex("08 0102"), [](TValueStream& s) { s.ReadStream(-1); }}, // negative stream size
    };
    for (const auto& [bytes, read] : cases) {
        for (bool lenient : {false, true}) { // truncation is an error even for the lenient reader
            TValueStream s(bytes);
            s.SetLenient(lenient);
            EXPECT_THROW(read(s), EStreamError) << bytes.toHex().constData();
        }
    }
}
