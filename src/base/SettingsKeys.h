#pragma once

#include <QLatin1String>

// Every section and value name the program keeps in the settings store (Settings()). The texts
// are what users' settings files already hold: never change one. A value is always used with the
// section named in its comment.
namespace SettingsKeys {

// Sections. The root section has the empty name (QString()).
inline constexpr QLatin1String kGeneral("Allgemein");
inline constexpr QLatin1String kGrid("Raster");
inline constexpr QLatin1String kFields("Felder");
inline constexpr QLatin1String kPrinter("Drucker");
inline constexpr QLatin1String kRecentFiles("RecentFiles");
inline constexpr QLatin1String kSheetCatalogue("Vorlagen");
inline constexpr QLatin1String kStandard("Standard");
inline constexpr QLatin1String kCharSymbolDialog("CharSymbolDlg");
// Followed by the printer's name: one section per printer.
inline constexpr QLatin1String kPrintOptionsPrefix("Druckoption\\");
// The main window's placement (the values below under "window placement").
inline constexpr QLatin1String kMainWindow("MDIFrame");

// Root section.
inline constexpr QLatin1String kLanguage("Sprache");
inline constexpr QLatin1String kHelpVisible("HelpVisible");
inline constexpr QLatin1String kNoTips("Keine Tipps Anzeigen");

// kGeneral.
inline constexpr QLatin1String kSaveFolder("SaveDir");
inline constexpr QLatin1String kGridColour("Gitterfarbe");
inline constexpr QLatin1String kGridShown("Gitter");
inline constexpr QLatin1String kPrinterMarginsShown("DruckerRand");
inline constexpr QLatin1String kUsageHint("Verwendungshinweis");
inline constexpr QLatin1String kOffscreenBitmap("OffscreenBMP");
inline constexpr QLatin1String kTipStarts("TippStarts");
inline constexpr QLatin1String kOpenPreview("Preview");
inline constexpr QLatin1String kLastSheetChoice("DefVorlage");

// kGrid.
inline constexpr QLatin1String kGridWidth("Gitterweite2");

// kFields: the field names as "0", "1", ... and their number.
inline constexpr QLatin1String kFieldCount("Anzahl");
inline constexpr QLatin1String kShowFieldNames("NamenZeigen");

// kPrinter.
inline constexpr QLatin1String kPrintOffsetX("OffsetX");
inline constexpr QLatin1String kPrintOffsetY("OffsetY");
inline constexpr QLatin1String kNoFontRotation("NoRotate");

// kRecentFiles: followed by the entry's number.
inline constexpr QLatin1String kRecentFilePrefix("File");

// kStandard: the sheet a new document starts with.
inline constexpr QLatin1String kDefaultSheet("Default");

// kCharSymbolDialog.
inline constexpr QLatin1String kOnlySymbols("OnlySymbols");
inline constexpr QLatin1String kSymbolFont("Fontname");

// kPrintOptionsPrefix + printer.
inline constexpr QLatin1String kPrintStyle("Druckstil");
inline constexpr QLatin1String kBitmapScanlines("UseBMPScanlines");

// Window placement, in the window's own section.
inline constexpr QLatin1String kWindowState("WindowState");
inline constexpr QLatin1String kWindowLeft("Left");
inline constexpr QLatin1String kWindowTop("Top");
inline constexpr QLatin1String kWindowWidth("Width");
inline constexpr QLatin1String kWindowHeight("Height");

} // namespace SettingsKeys
