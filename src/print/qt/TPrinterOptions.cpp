#include "print/qt/TPrinterOptions.h"

#include "base/TQDRegIniFile.h"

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

bool ReadUseBMPScanlines(const QString& printerKey) {
    return Settings().ReadBool(Section(printerKey), QStringLiteral("UseBMPScanlines"), false);
}

void WriteUseBMPScanlines(const QString& printerKey, bool on) {
    Settings().WriteBool(Section(printerKey), QStringLiteral("UseBMPScanlines"), on);
}

} // namespace TPrinterOptions
