#pragma once

#include <QString>

// The options kept for each printer in settings section "Druckoption\<printer key>".
namespace TPrinterOptions {

// How sheets with clip areas are printed.
enum PrintStyle { Inkjet = 0, Laser = 1, NotAsked = 2 };

QString Section(const QString& printerKey);
// "Druckstil"; values outside 0..2 read as not asked.
int ReadPrintStyle(const QString& printerKey);
void WritePrintStyle(const QString& printerKey, int style);
// "UseBMPScanlines": print bitmaps row by row.
bool ReadUseBMPScanlines(const QString& printerKey);
void WriteUseBMPScanlines(const QString& printerKey, bool on);

} // namespace TPrinterOptions
