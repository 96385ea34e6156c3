#pragma once

#include "base/TMyMemIniFile.h"

#include <QString>
#include <QStringList>

class TFillData;

// The named gradients of the file "Gradient.ini" in the user's data folder: one section per name
// with the gradient's type, offsets (percent), angle (whole degrees), band count and stops. The
// section "LastGradient" holds the gradient last taken from the gradient editor and is not listed
// among the names. Every change is written to the file at once.
class TGradientLibrary {
public:
    static constexpr const char* kLastGradient = "LastGradient";

    // Opens the library at UserDataFile("Gradient.ini").
    TGradientLibrary();
    // Opens the library at a path of its own (a missing file is an empty library).
    explicit TGradientLibrary(QString path);

    const QString& Path() const { return path_; }
    // Reads the file again.
    void Reload();

    // The names that hold a gradient (sections with "Typ"), without "LastGradient".
    QStringList Names() const;
    bool Exists(const QString& name) const;
    // A name is usable when it has a character other than white space and no line break or "]"
    // (which would end the section header).
    static bool IsValidName(const QString& name);

    // Sets type, offsets, angle, band count and stops of the fill (not its kind); false, with the
    // fill unchanged, when the name holds no gradient.
    bool Load(const QString& name, TFillData& fill) const;
    // Replaces the section of the name (trimmed) with the fill's gradient; false for an invalid
    // name or when the file cannot be written.
    bool Store(const QString& name, const TFillData& fill);
    // Erases the section; false when the file cannot be written.
    bool Delete(const QString& name);

    bool StoreLast(const TFillData& fill) { return Store(QString::fromLatin1(kLastGradient), fill); }
    bool LoadLast(TFillData& fill) const { return Load(QString::fromLatin1(kLastGradient), fill); }

private:
    bool Save();

    QString path_;
    TMyMemIniFile ini_;
};
