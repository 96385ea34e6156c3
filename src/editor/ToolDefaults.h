#pragma once

#include <QString>
#include <cstdint>

// The tool bar's settings that new figures take: colours are colour references (0x00BBGGRR),
// a fill colour of 1 means no fill.
struct TToolDefaults {
    uint32_t PenColor = 0;
    float PenWidth = 0.25f;
    uint32_t FillColor = 1;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 12;
    uint8_t FontStyle = 0; // TFigure::StyleBold | StyleItalic | StyleUnderline
    uint32_t FontColor = 0;
    int HAlign = 0; // left 0, centre 1, right 2, justified 3
    int VAlign = 0; // top 0, centre 1, bottom 2
};
