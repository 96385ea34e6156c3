#pragma once

#include <QString>

// What the main window keeps in the settings between runs.
struct MasterSettingsValues {
    double gridWidth = 1.0;
    bool grid = true;
    bool printerMargins = false;
    bool usageHint = true;
    bool offscreenPaint = true;
    bool fieldNames = false;
    bool helpVisible = true;
};

MasterSettingsValues LoadMasterSettings();
// Raises AppError when the settings cannot be written.
void SaveMasterSettings(const MasterSettingsValues& values);

// Counts this start of the program and returns how many there were; the tip of the day reads it.
int CountStart();
// The user has not switched the tips off.
bool TipsWanted();

// The single switches, written when they change; a failed write only loses the remembered state.
void SaveOffscreenPaint(bool on);
void SaveFieldNamesShown(bool on);
void SaveLanguage(int index);
// The folder the open dialog starts in, and where it was last.
QString LoadOpenFolder(const QString& fallback);
void SaveOpenFolder(const QString& folder);
