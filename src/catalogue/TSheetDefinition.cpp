/*
 * Copies a sheet's layout between a TEtikett and a plain TSheetDefinition. It also checks a
 * definition, returning the text keys of its errors, and formats a label size in millimetres for
 * display.
 */
#include "catalogue/TSheetDefinition.h"

#include "document/TEtikett.h"

#include <QLocale>

TSheetDefinition TSheetDefinition::Of(const TEtikett& sheet) {
    TSheetDefinition d;
    d.labelWidth = sheet.LabelWidth();
    d.labelHeight = sheet.LabelHeight();
    d.marginLeft = sheet.MarginLeft();
    d.marginTop = sheet.MarginTop();
    d.gapX = sheet.GapX();
    d.gapY = sheet.GapY();
    d.countX = sheet.CountX();
    d.countY = sheet.CountY();
    d.name = sheet.Name();
    return d;
}

void TSheetDefinition::ApplyTo(TEtikett& sheet) const {
    sheet.SetLabelWidth(labelWidth);
    sheet.SetLabelHeight(labelHeight);
    sheet.SetMarginLeft(marginLeft);
    sheet.SetMarginTop(marginTop);
    sheet.SetGapX(gapX);
    sheet.SetGapY(gapY);
    sheet.SetCountX(countX);
    sheet.SetCountY(countY);
    sheet.SetName(name);
    // The description is always rebuilt from the size, so any description the sheet had before is
    // replaced.
    sheet.SetDescription(SizeDescription(labelWidth, labelHeight));
}

namespace {

// margin + count × length + (count − 1) × gap, each step rounded to single precision.
float LayoutExtent(float margin, int32_t count, float length, float gap) {
    const float labels = float(count) * length;
    // The count is widened before subtracting 1, so the lowest int32 cannot overflow. A count of 1
    // adds no gap. For example, margin 10, count 3, length 60 and gap 5 give 10 + 180 + 10 = 200.
    const float gaps = float(int64_t(count) - 1) * gap;
    const float sum = margin + labels;
    return sum + gaps;
}

} // namespace

// Each failed check adds its key, so one definition can yield several keys. An empty list means
// the definition passed every check.
QStringList DefinitionErrors(const TSheetDefinition& d) {
    QStringList keys;
    if (d.countX < 1 || d.countY < 1) keys << QStringLiteral("IDS_DLGDEFETIKETTMSG1");
    // Written as !(x > 0), so a NaN size is reported as well as a zero or negative one.
    if (!(d.labelWidth > 0) || !(d.labelHeight > 0)) keys << QStringLiteral("IDS_DLGDEFETIKETTMSG2");
    if (LayoutExtent(d.marginLeft, d.countX, d.labelWidth, d.gapX) > kMaxLayoutWidth)
        keys << QStringLiteral("IDS_DLGDEFETIKETTMSG3");
    if (LayoutExtent(d.marginTop, d.countY, d.labelHeight, d.gapY) > kMaxLayoutHeight)
        keys << QStringLiteral("IDS_DLGDEFETIKETTMSG4");
    if (TEtikett::CellCount(d.countX, d.countY) > TEtikett::MaxLabelsPerPage)
        keys << QStringLiteral("IDS_DLGDEFETIKETTMSG5");
    return keys;
}

QString SizeDescription(float width, float height) {
    const QLocale locale;
    auto length = [&](float v) {
        // QString::number always writes "." here, which is then swapped for the locale's decimal
        // point. For example, 63.5 by 38.1 reads "63,5 x 38,1 mm" in a locale that uses a comma.
        QString text = QString::number(double(v), 'f', 1);
        return text.replace(u'.', locale.decimalPoint());
    };
    return length(width) + QStringLiteral(" x ") + length(height) + QStringLiteral(" mm");
}
