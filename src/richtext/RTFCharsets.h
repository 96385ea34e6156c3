#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Character sets as RTF font tables and logical fonts number them.
enum : int {
    CharsetAnsi = 0,
    CharsetDefault = 1,
    CharsetSymbol = 2,
    CharsetMac = 77,
    CharsetShiftJis = 128,
    CharsetHangul = 129,
    CharsetJohab = 130,
    CharsetGb2312 = 134,
    CharsetBig5 = 136,
    CharsetGreek = 161,
    CharsetTurkish = 162,
    CharsetVietnamese = 163,
    CharsetHebrew = 177,
    CharsetArabic = 178,
    CharsetBaltic = 186,
    CharsetRussian = 204,
    CharsetThai = 222,
    CharsetEastEurope = 238,
    CharsetOem = 255,
};

// Decodes bytes written in a font's character set. ANSI, the default set and unknown numbers are
// Windows-1252; the symbol set keeps each byte as the character of the same number (symbol fonts
// are looked up through their symbol map by that number). Bytes a code page cannot decode become
// U+FFFD, so the result never has fewer characters than a decoder would give for valid text.
QString DecodeCharsetBytes(QByteArrayView bytes, int charset);

// The bytes of RTF as label files store it: the value stream reads strings as Windows-1252 text,
// so RTF goes back through the same code page (every byte round-trips).
QByteArray StoredRTFBytes(const QString& rtf);

// The code page name of a character set for iconv, or nullptr for the sets decoded without it.
const char* CharsetCodePage(int charset);
