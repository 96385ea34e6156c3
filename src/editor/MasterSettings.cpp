/*
 * Reads and writes the main window's remembered options through the shared TQDRegIniFile from
 * Settings(), each under a section and key from SettingsKeys. LoadMasterSettings returns all
 * values at once, with defaults equal to those of MasterSettingsValues itself. SaveMasterSettings
 * writes them together and lets AppError through, while the single-switch, folder and counter
 * writers catch it, so a failed write there costs only the remembered value.
 */
#include "editor/MasterSettings.h"

#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"
#include "platform/AppError.h"

MasterSettingsValues LoadMasterSettings() {
    TQDRegIniFile& s = Settings();
    const QString general = SettingsKeys::kGeneral;
    MasterSettingsValues v;
    v.gridWidth = s.ReadFloat(SettingsKeys::kGrid, SettingsKeys::kGridWidth, 1.0);
    v.grid = s.ReadBool(general, SettingsKeys::kGridShown, true);
    v.printerMargins = s.ReadBool(general, SettingsKeys::kPrinterMarginsShown, false);
    v.usageHint = s.ReadBool(general, SettingsKeys::kUsageHint, true);
    v.offscreenPaint = s.ReadBool(general, SettingsKeys::kOffscreenBitmap, true);
    v.fieldNames = s.ReadBool(SettingsKeys::kFields, SettingsKeys::kShowFieldNames, false);
    // The empty section name puts this flag outside the general section, as with the tips and
    // language keys.
    v.helpVisible = s.ReadBool(QString(), SettingsKeys::kHelpVisible, true);
    return v;
}

// fieldNames is not written here; SaveFieldNamesShown stores it whenever it changes.
void SaveMasterSettings(const MasterSettingsValues& v) {
    TQDRegIniFile& s = Settings();
    const QString general = SettingsKeys::kGeneral;
    s.WriteFloat(SettingsKeys::kGrid, SettingsKeys::kGridWidth, v.gridWidth);
    s.WriteBool(general, SettingsKeys::kOffscreenBitmap, v.offscreenPaint);
    s.WriteBool(general, SettingsKeys::kGridShown, v.grid);
    s.WriteBool(general, SettingsKeys::kPrinterMarginsShown, v.printerMargins);
    s.WriteBool(general, SettingsKeys::kUsageHint, v.usageHint);
    s.WriteBool(QString(), SettingsKeys::kHelpVisible, v.helpVisible);
}

int CountStart() {
    TQDRegIniFile& s = Settings();
    const QString general = SettingsKeys::kGeneral;
    // A missing count reads as 0, so the first start returns 1; after a failed write the
    // incremented count is still returned, and the next start counts from the old stored value
    // again.
    const int starts = s.ReadInteger(general, SettingsKeys::kTipStarts, 0) + 1;
    try {
        s.WriteInteger(general, SettingsKeys::kTipStarts, starts);
    } catch (const AppError&) {
    }
    return starts;
}

bool TipsWanted() {
    return !Settings().ReadBool(QString(), SettingsKeys::kNoTips, false);
}

void SaveOffscreenPaint(bool on) {
    try {
        Settings().WriteBool(SettingsKeys::kGeneral, SettingsKeys::kOffscreenBitmap, on);
    } catch (const AppError&) {
    }
}

void SaveFieldNamesShown(bool on) {
    try {
        Settings().WriteBool(SettingsKeys::kFields, SettingsKeys::kShowFieldNames, on);
    } catch (const AppError&) {
    }
}

void SaveLanguage(int index) {
    try {
        Settings().WriteInteger(QString(), SettingsKeys::kLanguage, index);
    } catch (const AppError&) {
    }
}

QString LoadOpenFolder(const QString& fallback) {
    return Settings().ReadString(SettingsKeys::kGeneral, SettingsKeys::kSaveFolder, fallback);
}

void SaveOpenFolder(const QString& folder) {
    try {
        // A trailing "/" is appended, so "docs" is stored as "docs/".
        Settings().WriteString(SettingsKeys::kGeneral, SettingsKeys::kSaveFolder, folder + u'/');
    } catch (const AppError&) {
    }
}
