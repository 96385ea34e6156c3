#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// An INI file held in memory: an ordered list of sections, each an ordered list of lines, normally
// "key=value". Section names and keys compare without regard to case; a key is everything before
// the first "=" and a value everything after it, both untrimmed. A key that occurs twice in a
// section reads as its first occurrence. Nothing reaches the disk unless SaveToFile or
// SaveToStream is called.
//
// Reading accepts UTF-16 (little- or big-endian, with byte-order mark) and narrow text (UTF-8,
// or Windows-1252 when the bytes are not valid UTF-8); writing produces UTF-8 with CR LF.
// Keys must not contain "=" and values no line breaks, or the saved text reads back differently.
class TMyMemIniFile {
public:
    // Section and key names match whatever their case: this is the form they are looked up by.
    static QString FoldKey(const QString& name) { return name.toCaseFolded(); }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Decimal integers; text that is not one reads as the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // Stored as "1" or "0"; any non-zero integer reads as true, other text as the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    // Written with ".", read with "." or ",".
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& key, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;       // the key names, each once
    QStringList ReadSections() const;                            // the section names
    QStringList ReadSectionValues(const QString& section) const; // the raw lines
    void EraseSection(const QString& section);
    // Removes every line of the key.
    void DeleteKey(const QString& section, const QString& key);
    void Clear();

    // Clears, then parses the text (UTF-16 with byte-order mark, or narrow).
    void LoadFromWideStream(const QByteArray& bytes);
    // Loads the file when it exists; otherwise only clears. False (and cleared) when it exists
    // but cannot be read or is larger than kMaxFileBytes.
    bool LoadFromWideFile(const QString& path);
    // Parses narrow text into the sections already present (merging).
    void LoadFromNarrowStream(const QByteArray& bytes);

    QByteArray SaveToStream() const;
    // Writes atomically (a temporary file renamed over the target). False on failure.
    bool SaveToFile(const QString& path) const;
    // Nothing: the file is written only by SaveToFile.
    void UpdateFile() {}

    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

private:
    struct Section {
        QString name;
        QStringList lines;
        QHash<QString, qsizetype> firstLine; // case-folded key -> its first line
    };
    const Section* Find(const QString& name) const;
    Section* Find(const QString& name);
    Section& FindOrAdd(const QString& name);
    static void AppendLine(Section& section, const QString& line);
    static void Reindex(Section& section);
    void ParseText(const QString& text);

    std::vector<Section> sections_;
    QHash<QString, size_t> index_; // case-folded section name -> position in sections_
};
