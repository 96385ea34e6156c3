#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TEtikett;

// The numbers and the name of a label stock that the user defines: label size, margins, gaps and
// the grid. The page is always that of a new sheet.
struct TSheetDefinition {
    float labelWidth = 0, labelHeight = 0;
    float marginLeft = 0, marginTop = 0;
    float gapX = 0, gapY = 0;
    int32_t countX = 1, countY = 1;
    QString name;

    static TSheetDefinition Of(const TEtikett& sheet);
    // Sets the eight numbers and the name, and as description the size text of the label.
    void ApplyTo(TEtikett& sheet) const;
};

// The widest and tallest layout a definition may have: one millimetre more than the A4 page, so
// that a layout filling the page exactly passes.
inline constexpr float kMaxLayoutWidth = 211, kMaxLayoutHeight = 298;

// The message keys of the checks a definition fails, in the order the user is told them: no
// labels, no size, too wide, too tall, too many labels. Sums are taken in single precision, as the
// sheet holds its lengths.
QStringList DefinitionErrors(const TSheetDefinition& definition);

// "63.5 x 38.1 mm": width and height with one decimal and the user's decimal separator.
QString SizeDescription(float width, float height);
