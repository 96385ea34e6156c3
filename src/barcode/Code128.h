#pragma once

#include "barcode/TLinearBarcodeImpl.h"

#include <QList>
#include <QString>
#include <QStringList>

// One code value of Code 128: the characters it stands for in code set B (an ASCII character and,
// for eight values, a Latin-1 letter sharing it), the digit pair it stands for in code set C, and its
// six module widths.
struct TCode128 {
    char16_t setB[2];   // 0 = none
    char setC[3];       // "00" .. "99"; empty for values 100 to 105
    const char* widths; // bar, space, bar, space, bar, space in modules
};
// EAN-128 (GS1-128) uses the same value table.
using TEAN128 = TCode128;

namespace code128 {

constexpr int kCodeC = 99;
constexpr int kCodeB = 100;
constexpr int kFNC1 = 102;
constexpr int kStartB = 104;
constexpr int kStartC = 105;

// The value table, 106 entries indexed by code value.
const TCode128* Table();
// The code set B value of a character (ASCII 32-126 and § Ä Ö Ü ä ö ü ß), or -1.
int SetBValue(QChar c);
// True when the text is non-empty and every character has a code set B value.
bool IsValidText(const QString& text);
// The code values of the text from the start character to the check value (stop excluded), using
// code sets B and C only. The segments are encoded one after the other with FNC1 between them;
// withLeadingFNC1 puts FNC1 right after the start character. Empty when a character cannot be encoded.
QList<int> Values(const QStringList& segments, bool withLeadingFNC1);
// The module pattern of a list of code values: each value's six widths, the stop "2331112" and a
// trailing 2-module space.
QString PatternOf(const QList<int>& values);
// The Code 128 pattern of a text.
QString Encode(const QString& text);

} // namespace code128

namespace ean128 {

// The element strings of a GS1-128 text, each to be followed by FNC1 when another comes after it.
// With parentheses the text is split at each "(" and the parentheses are dropped; element strings
// whose application identifier has a predefined length are merged with the next one, as they need no
// separator. Without parentheses the leading element strings of predefined length are recognised and
// the rest is one element string.
QStringList Segments(const QString& text);
// The total length (identifier included) of an element string whose application identifier starts with
// the two digits given, when that length is predefined; 0 otherwise.
int PredefinedLength(const QString& text);
// The EAN-128 pattern of a text (parentheses allowed).
QString Encode(const QString& text);

} // namespace ean128

// Code 128 over code sets B and C; the check value is internal to the symbol.
class TNXBarcodeImplCode128 : public TLinearBarcodeImpl {
public:
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override { return text_; }
    const TLinearLayout& LinearLayout() const override;
};

// EAN-128 (GS1-128): Code 128 with FNC1 after the start and after every element string of variable
// length that another follows. Application identifiers are written in parentheses, which are printed
// but not encoded.
class TNXBarcodeImplEAN128 : public TNXBarcodeImplCode128 {
public:
    QString Encode(const QString& text) override;
    const TLinearLayout& LinearLayout() const override;
};
