/*
 * Reads and writes the options of each printer in a settings section built from a prefix and the
 * printer key. AskPrintStyle returns the stored style when there is one. Otherwise it asks a
 * yes/no question, maps yes to Inkjet and no to Laser, and stores the answer so that printer is
 * not asked again.
 */
#include "print/qt/TPrinterOptions.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "platform/UserPrompt.h"

namespace TPrinterOptions {

QString Section(const QString& printerKey) {
    return SettingsKeys::kPrintOptionsPrefix + printerKey;
}

int ReadPrintStyle(const QString& printerKey) {
    const int style = Settings().ReadInteger(Section(printerKey), SettingsKeys::kPrintStyle, NotAsked);
    // A stored value outside the enum, for example 7, reads as NotAsked, so AskPrintStyle asks
    // again.
    return style >= Inkjet && style <= NotAsked ? style : NotAsked;
}

void WritePrintStyle(const QString& printerKey, int style) {
    Settings().WriteInteger(Section(printerKey), SettingsKeys::kPrintStyle, style);
}

int AskPrintStyle(const QString& printerKey, const QString& driverName) {
    int style = ReadPrintStyle(printerKey);
    if (style != NotAsked) return style;
    const bool inkjet = UserPrompt().AskYesNo(LocFormat(QStringLiteral("IDS_DRUCKDLG1"), {driverName}));
    style = inkjet ? Inkjet : Laser;
    WritePrintStyle(printerKey, style);
    return style;
}

bool ReadUseBMPScanlines(const QString& printerKey) {
    return Settings().ReadBool(Section(printerKey), SettingsKeys::kBitmapScanlines, false);
}

void WriteUseBMPScanlines(const QString& printerKey, bool on) {
    Settings().WriteBool(Section(printerKey), SettingsKeys::kBitmapScanlines, on);
}

} // namespace TPrinterOptions
