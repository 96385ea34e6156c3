#include "editor/MasterSettings.h"

#include "base/TQDRegIniFile.h"
#include "platform/AppError.h"

MasterSettingsValues LoadMasterSettings() {
    TQDRegIniFile& s = Settings();
    const QString general = QStringLiteral("Allgemein");
    MasterSettingsValues v;
    v.gridWidth = s.ReadFloat(QStringLiteral("Raster"), QStringLiteral("Gitterweite2"), 1.0);
    v.grid = s.ReadBool(general, QStringLiteral("Gitter"), true);
    v.printerMargins = s.ReadBool(general, QStringLiteral("DruckerRand"), false);
    v.usageHint = s.ReadBool(general, QStringLiteral("Verwendungshinweis"), true);
    v.offscreenPaint = s.ReadBool(general, QStringLiteral("OffscreenBMP"), true);
    v.fieldNames = s.ReadBool(QStringLiteral("Felder"), QStringLiteral("NamenZeigen"), false);
    v.helpVisible = s.ReadBool(QString(), QStringLiteral("HelpVisible"), true);
    return v;
}

void SaveMasterSettings(const MasterSettingsValues& v) {
    TQDRegIniFile& s = Settings();
    const QString general = QStringLiteral("Allgemein");
    s.WriteFloat(QStringLiteral("Raster"), QStringLiteral("Gitterweite2"), v.gridWidth);
    s.WriteBool(general, QStringLiteral("OffscreenBMP"), v.offscreenPaint);
    s.WriteBool(general, QStringLiteral("Gitter"), v.grid);
    s.WriteBool(general, QStringLiteral("DruckerRand"), v.printerMargins);
    s.WriteBool(general, QStringLiteral("Verwendungshinweis"), v.usageHint);
    s.WriteBool(QString(), QStringLiteral("HelpVisible"), v.helpVisible);
}

int CountStart() {
    TQDRegIniFile& s = Settings();
    const QString general = QStringLiteral("Allgemein");
    const int starts = s.ReadInteger(general, QStringLiteral("TippStarts"), 0) + 1;
    try {
        s.WriteInteger(general, QStringLiteral("TippStarts"), starts);
    } catch (const AppError&) {
    }
    return starts;
}

bool TipsWanted() {
    return !Settings().ReadBool(QString(), QStringLiteral("Keine Tipps Anzeigen"), false);
}

void SaveOffscreenPaint(bool on) {
    try {
        Settings().WriteBool(QStringLiteral("Allgemein"), QStringLiteral("OffscreenBMP"), on);
    } catch (const AppError&) {
    }
}

void SaveFieldNamesShown(bool on) {
    try {
        Settings().WriteBool(QStringLiteral("Felder"), QStringLiteral("NamenZeigen"), on);
    } catch (const AppError&) {
    }
}

void SaveLanguage(int index) {
    try {
        Settings().WriteInteger(QString(), QStringLiteral("Sprache"), index);
    } catch (const AppError&) {
    }
}

QString LoadOpenFolder(const QString& fallback) {
    return Settings().ReadString(QStringLiteral("Allgemein"), QStringLiteral("SaveDir"), fallback);
}

void SaveOpenFolder(const QString& folder) {
    try {
        Settings().WriteString(QStringLiteral("Allgemein"), QStringLiteral("SaveDir"), folder + u'/');
    } catch (const AppError&) {
    }
}
