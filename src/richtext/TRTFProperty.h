#pragma once

#include <QColor>
#include <QString>

// The attributes of a rich text's first character, kept by the text figures for the tool bar and
// the property export. The style bits are those of the rich-text editing component.
struct TRTFProperty {
    enum : int { Bold = 1, Italic = 2, Underline = 512 };
    QString Name = QStringLiteral("Arial");
    int Size = 12; // points
    int Style = 0;
    QColor Color = Qt::black;
    bool operator==(const TRTFProperty&) const = default;
};
