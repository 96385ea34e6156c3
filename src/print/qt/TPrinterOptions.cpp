#include "print/qt/TPrinterOptions.h"

#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "platform/UserPrompt.h"

namespace TPrinterOptions {

QString Section(const QString& printerKey) {
    return QStringLiteral("Druckoption\\") + printerKey;
}

int ReadPrintStyle(const QString& printerKey) {
    const int style = Settings().ReadInteger(Section(printerKey), QStringLiteral("Druckstil"), NotAsked);
    return style >= Inkjet && style <= NotAsked ? style : NotAsked;
}

void WritePrintStyle(const QString& printerKey, int style) {
    Settings().WriteInteger(Section(printerKey), QStringLiteral("Druckstil"), style);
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
    return Settings().ReadBool(Section(printerKey), QStringLiteral("UseBMPScanlines"), false);
}

void WriteUseBMPScanlines(const QString& printerKey, bool on) {
    Settings().WriteBool(Section(printerKey), QStringLiteral("UseBMPScanlines"), on);
}

} // namespace TPrinterOptions
