#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The program's settings: a tree of sections (paths like "freedb\Sites", the empty name for the
// root), each holding named text values, below the root "Software\Velmora\KartelloLabel".
// The tree lives in one INI-style file in the XDG configuration folder
// (~/.config/Velmora/KartelloLabel/KartelloLabel.ini, or below KARTELLO_CONFIG_DIR): one
// "[path]" section per key ("[]" for the root), one "name=value" line per value, with "\"
// escapes for what a line cannot hold, so every string reads back exactly as written.
// Section and value names compare without regard to case and keep their first spelling.
//
// Every change is written through at once: under a lock file beside the settings file, the file
// is re-read when another running copy of the program has changed it, the one change is applied,
// and the file is replaced atomically. Reads pick up changes made by other copies.
//
// Reads never fail: a missing section or value, text that does not convert, or a settings file
// that cannot be read gives the default. Floats are written with "." and read with "." or ",".
// A failed write raises AppError.
class TQDRegIniFile {
public:
    explicit TQDRegIniFile(QString filePath);
    ~TQDRegIniFile();
    TQDRegIniFile(const TQDRegIniFile&) = delete;
    TQDRegIniFile& operator=(const TQDRegIniFile&) = delete;

    QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& name, double defaultValue) const;

    // Each creates the section (and its parents) when missing.
    void WriteString(const QString& section, const QString& name, const QString& value);
    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);
    void WriteFloat(const QString& section, const QString& name, double value);

    // True also for a section that exists only as the parent of a deeper one.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& name) const;
    // Nothing happens when the section or the value is missing. The section stays.
    void DeleteValue(const QString& section, const QString& name);
    // Removes the section with all its sub-sections and values; its parent stays.
    void EraseSection(const QString& section);
    QStringList ReadValueNames(const QString& section) const;
    // The names of the direct sub-sections ("Sites" for "freedb"), in file order.
    QStringList ReadSubSections(const QString& section) const;

    const QString& FilePath() const { return path_; }

    // Settings files larger than this are not parsed (they read as empty).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString path_;
};

// The settings root path, fixed at start-up before the first settings access.
const QString& SettingsRoot();
// Also drops the open settings object, so the next access uses the new root.
void SetSettingsRoot(const QString& root);

// The one settings object, created on first use in the configuration folder.
TQDRegIniFile& Settings();
// Drops the settings object so the next call re-opens it (tests that move KARTELLO_CONFIG_DIR).
void ResetSettings();
// The file Settings() uses: the configuration folder + the root path without "Software\"
// + "/KartelloLabel.ini".
QString SettingsFilePath();

// The per-user data folder (XDG data folder + "Velmora/KartelloLabel/"), created when missing;
// the program folder when it cannot be created. Always ends with "/".
QString AppDataFolder();
// The user's documents folder, with a trailing "/".
QString DocumentsFolder();
// The full path of a per-user data file; an old copy beside the program is moved there first.
QString UserDataFile(const QString& name);

// Written once at start-up: the program folder, with a trailing "/", as "InstallDir" in the
// root section.
void WriteInstallDir();
