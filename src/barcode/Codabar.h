#pragma once

#include "barcode/TLinearBarcodeImpl.h"

#include <QString>

// Codabar: the character table and the encodation. Two-width elements in units: narrow 2, wide 5.
namespace codabar {

// The value of a character (its position in the table, "0" = 0 ... "D" = 19), or -1.
int Value(QChar c);
bool IsStartStop(QChar c);
// True when the text is non-empty and every character but a leading and a trailing A-D is a data
// character (0-9 - $ : / . +).
bool IsValidText(const QString& text);
// The text with a start letter "A" put in front and a stop letter "A" appended where they are missing.
QString CompleteStartStop(const QString& text);
// The mod-16 check character over exactly the characters given; the null character for unknown characters.
QChar CheckChar(const QString& text);
// The pattern of a text with start and stop letters; the check character is inserted before the stop
// letter. Empty for an invalid text or one without start and stop letters.
QString Encode(const QString& text);

} // namespace codabar

// Codabar: digits and - $ : / . + between start and stop letters A to D ("A" where they are missing).
// The mod-16 check character is always encoded; the start and stop letters are not printed.
class TNXBarcodeImplCodeCodabar : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override;
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;
    QString PrintedText() const override;
};
