#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

// One word, break or mark of a rich text with its own font. Sizes are millimetres measured at the
// drawer's fixed measuring resolution; the device values are filled in while drawing.
struct TRTFToken {
    enum : uint8_t { Word = 0, Break = 1, ParEnd = 2, AlignChange = 4, Field = 5 };
    // Style bits.
    enum : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    float Width = 0, Height = 0, Ascent = 0;
    int DevHeight = 0, DevAscent = 0;
    uint8_t Kind = 0;
    // A break holds " ", or nothing after a hyphen; a field holds "<" name ">".
    QString Text, FieldName, FontName;
    int FontSize = 10; // points
    uint8_t Style = 0;
    QColor Color;
    uint8_t Charset = 1;
    uint8_t Alignment = 0; // AlignChange only: 0 left, 1 centre, 2 right, 3 justify
    // Words and fields: the right edge of each character (UTF-16 unit), from the token's start.
    std::vector<float> CharPos;
};
