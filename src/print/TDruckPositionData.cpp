/*
 * Loads and saves the two printer offsets in the printer section of the settings and describes
 * each one in localized text. Non-finite stored values load as zero. Describe gives the no-offset
 * text for zero or non-finite values; otherwise it gives the absolute value followed by the
 * direction text chosen by the sign.
 */
#include "print/TDruckPositionData.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "platform/NumberText.h"

#include <QLocale>
#include <cmath>

namespace {

const QString kSection = SettingsKeys::kPrinter;

// The shortest text of the number with the user's decimal separator.
QString LocalNumber(double value) {
    // FloatToText writes a point, which is replaced by the locale's separator, so 1.5 becomes
    // "1,5" under a German locale.
    QString text = FloatToText(value);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

QString Describe(double value, const char* positive, const char* negative) {
    if (!std::isfinite(value) || value == 0) return LocText(QStringLiteral("IDS_DLGPOSDRUCKMSG3"));
    // The sign picks the text key and only the magnitude is shown: -2 with the horizontal keys
    // gives "2" plus the IDS_DLGPOSDRUCKMSG2 text.
    return LocalNumber(std::fabs(value)) + u' ' + LocText(QString::fromLatin1(value > 0 ? positive : negative));
}

double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

TDruckPositionData::TDruckPositionData() {
    Load();
}

void TDruckPositionData::Load() {
    OffsetX = Finite(Settings().ReadFloat(kSection, SettingsKeys::kPrintOffsetX, 0));
    OffsetY = Finite(Settings().ReadFloat(kSection, SettingsKeys::kPrintOffsetY, 0));
}

void TDruckPositionData::Save() const {
    Settings().WriteFloat(kSection, SettingsKeys::kPrintOffsetX, OffsetX);
    Settings().WriteFloat(kSection, SettingsKeys::kPrintOffsetY, OffsetY);
}

QString TDruckPositionData::HorizontalText() const {
    return Describe(OffsetX, "IDS_DLGPOSDRUCKMSG1", "IDS_DLGPOSDRUCKMSG2");
}

QString TDruckPositionData::VerticalText() const {
    return Describe(OffsetY, "IDS_DLGPOSDRUCKMSG4", "IDS_DLGPOSDRUCKMSG5");
}
