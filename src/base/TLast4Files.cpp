/*
 * Keeps the recent-document list in memory and mirrors it to the settings. Load reads the numbered
 * values, AddFile moves a cleaned path to the front, and Save writes the list back and deletes the
 * values past its end. Load and AddFile emit changed so the menu can rebuild.
 */
#include "base/TLast4Files.h"

#include "base/SettingsKeys.h"
#include "base/TQDRegIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = SettingsKeys::kRecentFiles;

QString ValueName(int index) {
    return SettingsKeys::kRecentFilePrefix + QString::number(index);
}

} // namespace

TLast4Files::TLast4Files(QObject* parent) : QObject(parent) {}

QString TLast4Files::Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void TLast4Files::Load() {
    files_.clear();
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString path = Settings().ReadString(kSection, ValueName(i), QString());
        // Empty values and exact duplicates are skipped, so when two values are equal only the
        // lower-numbered one is kept.
        if (!path.isEmpty() && !files_.contains(path)) files_ << path;
    }
    emit changed();
}

void TLast4Files::Save() const {
    TQDRegIniFile& s = Settings();
    for (int i = 0; i < kMaxFiles; ++i) {
        if (i < files_.size())
            s.WriteString(kSection, ValueName(i), files_[i]);
        else
            s.DeleteValue(kSection, ValueName(i));
    }
}

void TLast4Files::AddFile(const QString& path) {
    if (path.isEmpty()) return;
    const QString cleaned = Clean(path);
    // Stored entries are cleaned again before the comparison, so a path loaded in another spelling
    // still matches and is not listed twice.
    files_.removeIf([&](const QString& entry) { return Clean(entry) == cleaned; });
    files_.prepend(cleaned);
    while (files_.size() > kMaxFiles)
        files_.removeLast();
    emit changed();
}

QString TLast4Files::MenuCaption(int index) const {
    return index >= 0 && index < files_.size() ? MenuCaption(index, files_[index]) : QString();
}

QString TLast4Files::MenuCaption(int index, const QString& path) {
    return u'&' + QString::number(index + 1) + u' ' + QString(path).replace(u'&', QLatin1String("&&"));
}

QString TLast4Files::PathFromCaption(const QString& caption) {
    // Drops the three characters "&N " that MenuCaption puts in front, then undoes the doubling;
    // the number has one digit as long as there are at most four entries.
    return caption.mid(3).replace(QLatin1String("&&"), QLatin1String("&"));
}
