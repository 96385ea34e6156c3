/*
 * Holds an INI text in memory as sections of raw lines. Two indexes keep lookups fast: a file-wide
 * hash from each case-folded section name to its position in the vector, and a per-section hash
 * from each case-folded key to the line where it first occurs. Loading decodes the bytes, then
 * ParseText splits them into lines and fills the sections through FindOrAdd and AppendLine. Reads
 * go through Find and firstLine; a write replaces a key's first line or appends a new one.
 * EraseSection and DeleteKey rebuild the indexes, because positions shift.
 */
#include "base/TMyMemIniFile.h"

#include "platform/AtomicFileWrite.h"
#include "platform/BoundedFileRead.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"

#include <QStringDecoder>

namespace {

// The key of a "key=value" line; a line without "=" has none.
bool SplitLine(const QString& line, QString* key, QString* value) {
    // Only the first "=" splits the line, so "a=b=c" gives key "a" and value "b=c"; a value may
    // contain "=", a key may not.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return false;
    if (key) *key = line.left(eq);
    if (value) *value = line.mid(eq + 1);
    return true;
}

QString DecodeUtf16(const QByteArray& bytes, bool bigEndian) {
    // Code units are copied as they are, so even unpaired surrogates survive a load.
    const qsizetype units = (bytes.size() - 2) / 2;
    QString out(units, Qt::Uninitialized);
    QChar* d = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
    for (qsizetype i = 0; i < units; ++i, p += 2)
        d[i] = QChar(bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]));
    return out;
}

// Narrow text is UTF-8 when it is valid UTF-8 (a leading byte-order mark is dropped), otherwise
// the Windows code page the older files were written in.
QString DecodeNarrow(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // The error flag covers the whole input, so a single invalid sequence sends all of the text to
    // the code-page decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return FromWin1252(bytes);
}

} // namespace

const TMyMemIniFile::Section* TMyMemIniFile::Find(const QString& name) const {
    const auto it = index_.constFind(FoldKey(name));
    // The pointer points into sections_, so it becomes invalid after FindOrAdd appends a section
    // or EraseSection removes one.
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

TMyMemIniFile::Section* TMyMemIniFile::Find(const QString& name) {
    const auto it = index_.constFind(FoldKey(name));
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

TMyMemIniFile::Section& TMyMemIniFile::FindOrAdd(const QString& name) {
    if (Section* s = Find(name)) return *s;
    // The size before push_back is the position the new section will take.
    index_.insert(FoldKey(name), sections_.size());
    sections_.push_back(Section{name, {}, {}});
    return sections_.back();
}

void TMyMemIniFile::AppendLine(Section& section, const QString& line) {
    QString key;
    if (SplitLine(line, &key, nullptr)) {
        const QString folded = FoldKey(key);
        // Only the first line of a key is indexed. Later duplicates stay in the lines and are
        // saved, but reads never see them.
        if (!section.firstLine.contains(folded)) section.firstLine.insert(folded, section.lines.size());
    }
    section.lines.append(line);
}

// Recomputes the first-line positions after lines were removed, since every later line moved up.
void TMyMemIniFile::Reindex(Section& section) {
    section.firstLine.clear();
    QString key;
    for (qsizetype i = 0; i < section.lines.size(); ++i)
        if (SplitLine(section.lines[i], &key, nullptr)) {
            const QString folded = FoldKey(key);
            if (!section.firstLine.contains(folded)) section.firstLine.insert(folded, i);
        }
}

QString TMyMemIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Section* s = Find(section);
    if (!s) return defaultValue;
    const auto it = s->firstLine.constFind(FoldKey(key));
    if (it == s->firstLine.constEnd()) return defaultValue;
    QString value;
    // The indexed line always holds "=", so the split cannot fail here.
    SplitLine(s->lines[*it], nullptr, &value);
    return value;
}

void TMyMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section& s = FindOrAdd(section);
    // The line is rebuilt with the caller's spelling, so writing "Foo" over a stored "foo" also
    // changes the key's case in the file.
    const QString line = key + u'=' + value;
    const auto it = s.firstLine.constFind(FoldKey(key));
    if (it != s.firstLine.constEnd())
        s.lines[*it] = line;
    else
        AppendLine(s, line);
}

int TMyMemIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    // The existence check lets a missing key return the default without parsing; the empty default
    // passed to ReadString is never used.
    if (!ValueExists(section, key)) return defaultValue;
    return TextToInt(ReadString(section, key, QString())).value_or(defaultValue);
}

void TMyMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

bool TMyMemIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    if (!ValueExists(section, key)) return defaultValue;
    const auto v = TextToInt(ReadString(section, key, QString()));
    // "2" reads as true, "0" as false, and "yes" as the default.
    return v ? *v != 0 : defaultValue;
}

void TMyMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TMyMemIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
    if (!ValueExists(section, key)) return defaultValue;
    return TextToFloat(ReadString(section, key, QString())).value_or(defaultValue);
}

void TMyMemIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FloatToText(value));
}

bool TMyMemIniFile::SectionExists(const QString& section) const {
    return Find(section) != nullptr;
}

bool TMyMemIniFile::ValueExists(const QString& section, const QString& key) const {
    const Section* s = Find(section);
    return s && s->firstLine.contains(FoldKey(key));
}

QStringList TMyMemIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const Section* s = Find(section);
    if (!s) return keys;
    QString key;
    for (qsizetype i = 0; i < s->lines.size(); ++i)
        if (SplitLine(s->lines[i], &key, nullptr) && s->firstLine.value(FoldKey(key), -1) == i) keys << key;
    return keys;
}

QStringList TMyMemIniFile::ReadSections() const {
    QStringList names;
    names.reserve(qsizetype(sections_.size()));
    for (const Section& s : sections_)
        names << s.name;
    return names;
}

QStringList TMyMemIniFile::ReadSectionValues(const QString& section) const {
    const Section* s = Find(section);
    // The raw lines, including duplicates and lines without "=".
    return s ? s->lines : QStringList();
}

void TMyMemIniFile::EraseSection(const QString& section) {
    const auto it = index_.constFind(FoldKey(section));
    if (it == index_.constEnd()) return;
    // Erasing shifts the positions of all later sections, so the whole name index is rebuilt.
    sections_.erase(sections_.begin() + qsizetype(*it));
    index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        index_.insert(FoldKey(sections_[i].name), i);
}

void TMyMemIniFile::DeleteKey(const QString& section, const QString& key) {
    Section* s = Find(section);
    if (!s || !s->firstLine.contains(FoldKey(key))) return;
    const QString folded = FoldKey(key);
    QString lineKey;
    s->lines.removeIf(
        [&](const QString& line) { return SplitLine(line, &lineKey, nullptr) && FoldKey(lineKey) == folded; });
    Reindex(*s);
}

void TMyMemIniFile::Clear() {
    sections_.clear();
    index_.clear();
}

void TMyMemIniFile::ParseText(const QString& text) {
    Section* current = nullptr;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // The condition uses "<=" so that a last line with no line break is still read. For "a\n" (n =
    // 2) the second pass yields an empty line, which is skipped, and then start becomes 3.
    while (start <= n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(start, end - start);
        // CR LF counts as one break.
        start = end + ((end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n') ? 2 : 1);

        // Comments and blank lines are dropped, so they do not survive a save.
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            // Adding may move the vector's elements, so the pointer is taken afterwards.
            current = &FindOrAdd(line.mid(1, line.size() - 2));
            continue;
        }
        // Lines before the first header belong to no section and are discarded.
        if (current) AppendLine(*current, line);
    }
}

void TMyMemIniFile::LoadFromWideStream(const QByteArray& bytes) {
    Clear();
    if (bytes.startsWith("\xFF\xFE"))
        ParseText(DecodeUtf16(bytes, false));
    else if (bytes.startsWith("\xFE\xFF"))
        ParseText(DecodeUtf16(bytes, true));
    else
        ParseText(DecodeNarrow(bytes));
}

bool TMyMemIniFile::LoadFromWideFile(const QString& path) {
    Clear();
    QByteArray bytes;
    // A missing file counts as success with an empty result; any other failure leaves the object
    // cleared and returns false.
    switch (ReadFileBounded(path, kMaxFileBytes, &bytes, nullptr, {.regularOnly = true})) {
    case FileReadResult::Missing:
        return true;
    case FileReadResult::Ok:
        LoadFromWideStream(bytes);
        return true;
    default:
        return false;
    }
}

void TMyMemIniFile::LoadFromNarrowStream(const QByteArray& bytes) {
    // Nothing is cleared and UTF-16 is not detected: the lines are added to the sections already
    // loaded.
    ParseText(DecodeNarrow(bytes));
}

QByteArray TMyMemIniFile::SaveToStream() const {
    QString text;
    for (const Section& s : sections_) {
        text += u'[';
        text += s.name;
        text += QLatin1String("]\r\n");
        for (const QString& line : s.lines) {
            text += line;
            text += QLatin1String("\r\n");
        }
        // A blank line follows each section; ParseText skips it when the text is read back.
        text += QLatin1String("\r\n");
    }
    // Always UTF-8 without a byte-order mark, which DecodeNarrow reads back as UTF-8.
    return text.toUtf8();
}

bool TMyMemIniFile::SaveToFile(const QString& path) const {
    return WriteFileAtomic(path, SaveToStream());
}
