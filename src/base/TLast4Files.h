#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The most recently saved documents, newest first, at most four, kept in the settings section
// "RecentFiles" as "File0" (newest) to "File3". Paths are stored as absolute, cleaned paths and
// compared exactly: file names on Linux differ by letter case.
//
// The File menu shows entry i as MenuCaption(i) ("&1 /home/me/cd.lab") and gets the path back
// from the caption with PathFromCaption; it rebuilds its items on changed().
class TLast4Files : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 4;

    explicit TLast4Files(QObject* parent = nullptr);

    // Reads the list from the settings; empty entries are dropped.
    void Load();
    // Writes the entries and deletes the values of the missing ones. Raises AppError when the
    // settings cannot be written.
    void Save() const;
    // Puts a saved document at the top; the oldest falls out of a full list.
    void AddFile(const QString& path);

    const QStringList& Files() const { return files_; }

    // "&1 " + path for the newest entry, "&2 " + path for the next; "&" in the path is doubled so
    // the menu shows it instead of taking it as a mnemonic.
    QString MenuCaption(int index) const;
    static QString MenuCaption(int index, const QString& path);
    // The path of a caption made by MenuCaption (from its fourth character on).
    static QString PathFromCaption(const QString& caption);

signals:
    void changed();

private:
    static QString Clean(const QString& path);
    QStringList files_;
};
