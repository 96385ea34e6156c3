/*
 * Keeps the program's settings as a tree of keys, each named by a backslash-separated path and
 * holding named values, stored in one INI file. Impl holds the parsed tree together with the bytes
 * and the file stamp it was built from. Every read calls Refresh under the mutex, which parses
 * again only when the stamp or the content changed, so writes by another running copy become
 * visible. Every write goes through Mutate: a quick check against the cached tree, then a lock
 * file, a forced re-read, the change itself, and Serialize followed by an atomic write. The free
 * functions at the end keep one process-wide instance for a configurable root path and derive the
 * folders for settings and user data.
 */
#include "base/TQDRegIniFile.h"

#include "base/TMyMemIniFile.h"
#include "platform/AppError.h"
#include "platform/AtomicFileWrite.h"
#include "platform/BoundedFileRead.h"
#include "platform/Folders.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSet>

#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace {

// How long a write waits for another running copy to finish its own write, and when a lock file
// left behind counts as abandoned (a lock of a process that no longer runs is taken over at once).
constexpr int kLockWaitMs = 10000;
constexpr int kStaleLockMs = 30000;
// File times are only as fine as the kernel's clock tick; a file changed within this span of the
// last check may have changed again without a visible difference, so its content is compared.
constexpr qint64 kRacyNs = 2'000'000'000;

QString WithSlash(QString folder) {
    // An empty folder becomes "/".
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    // Returns -1 for anything that is not a hex digit, so HexAt can reject the whole sequence.
    return -1;
}

// The value of `count` hex digits at s[at], or -1.
int HexAt(const QString& s, qsizetype at, int count) {
    if (at + count > s.size()) return -1;
    int v = 0;
    for (int k = 0; k < count; ++k) {
        const int d = HexDigit(s[at + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void AppendHex(QString& out, char16_t u, int digits) {
    // rightJustified pads but never truncates. The 2-digit form is used only for "%" and control
    // characters, which always fit: a tab becomes "09".
    out += QString::number(uint(u), 16).rightJustified(digits, u'0');
}

// Value names and values: "\\", "\r", "\n" and "\uXXXX" for other control characters and unpaired
// surrogates (which UTF-8 cannot carry). In names also "=" and a leading "[" or ";", which would
// end the name or turn the line into a header or a comment.
QString EscapeText(const QString& s, bool isName) {
    QString out;
    out.reserve(s.size() + 8);
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole, because UTF-8 can carry it; only a lone half is
        // escaped.
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else if (u == u'\\') {
            out += QLatin1String("\\\\");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if ((u < 0x20 && u != u'\t') || c.isSurrogate() ||
                   (isName && (u == u'=' || (i == 0 && (u == u'[' || u == u';'))))) {
            out += QLatin1String("\\u");
            AppendHex(out, u, 4);
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash not followed by a known escape stays as it is, so a hand-edited "C:\temp" survives.
QString UnescapeText(const QString& s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        // A backslash at the very end, or one followed by any other character, is kept as it is.
        if (c != u'\\' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar e = s[i + 1];
        if (e == u'\\') {
            out += u'\\';
            ++i;
        } else if (e == u'r') {
            out += u'\r';
            ++i;
        } else if (e == u'n') {
            out += u'\n';
            ++i;
        } else if (e == u'u' && HexAt(s, i + 2, 4) >= 0) {
            out += QChar(char16_t(HexAt(s, i + 2, 4)));
            // Adding 5 here plus the loop's increment skips the backslash, the "u" and the four
            // digits.
            i += 5;
        } else {
            out += c;
        }
    }
    return out;
}

// One component of a section path in its header. The backslash separates components, so the
// escape character here is "%": "%XX" for "%" and control characters, "%uXXXX" for unpaired
// surrogates.
QString EscapeKeyPart(const QString& s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else if (u == u'%' || u < 0x20) {
            out += u'%';
            AppendHex(out, u, 2);
        } else if (c.isSurrogate()) {
            out += QLatin1String("%u");
            AppendHex(out, u, 4);
        } else {
            out += c;
        }
    }
    return out;
}

QString UnescapeKeyPart(const QString& s) {
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        // The "%u" form is tried first; otherwise "%u" followed by hex digits would be taken as
        // two plain characters.
        if (c == u'%' && i + 1 < n && s[i + 1] == u'u' && HexAt(s, i + 2, 4) >= 0) {
            out += QChar(char16_t(HexAt(s, i + 2, 4)));
            i += 5;
        } else if (c == u'%' && HexAt(s, i + 1, 2) >= 0) {
            out += QChar(char16_t(HexAt(s, i + 1, 2)));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Empty components are dropped, so "Druckoption\" and "a\\b" name the keys "Druckoption" and "a\b".
QStringList SplitPath(const QString& section) {
    // An empty path or a lone "\" gives no components: the root key, which holds values written
    // with an empty section.
    return section.split(u'\\', Qt::SkipEmptyParts);
}

QStringList FoldAll(const QStringList& parts) {
    QStringList folded;
    folded.reserve(parts.size());
    for (const QString& p : parts)
        folded << TMyMemIniFile::FoldKey(p);
    return folded;
}

// Compared as a whole: any change of device, inode, size, modification time or status-change time
// counts as a change. Two missing files compare equal.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

qint64 Ns(const timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp StatFile(const QString& path) {
    struct stat st {};
    // A failed stat gives a stamp with exists false and all fields zero.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
}

qint64 NowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return Ns(t);
}

} // namespace

struct TQDRegIniFile::Impl {
    struct Value {
        QString name;
        QString value;
    };
    struct Key {
        // The original spelling is what Serialize writes and ReadSubSections returns.
        QStringList parts;  // as first spelled
        QStringList folded; // case-folded parts
        std::vector<Value> values;
        QHash<QString, size_t> byName; // case-folded name -> position in values
    };

    QString path;
    QMutex mutex;

    // The tree as last read or written.
    std::vector<Key> keys;
    // The root key joins to the empty string.
    QHash<QString, size_t> byPath; // case-folded parts joined by "\" -> position in keys

    // What the tree was built from, to notice changes by another running copy.
    bool loaded = false;
    bool unreadable = false;
    QByteArray lastBytes;
    FileStamp stamp;
    // Becomes true only when the file's last change lies more than kRacyNs before the check, so
    // that the stamp alone can be trusted.
    bool settled = false;

    static bool HasPrefix(const Key& key, const QStringList& folded) {
        // An empty path is a prefix of every key.
        if (key.folded.size() < folded.size()) return false;
        for (qsizetype i = 0; i < folded.size(); ++i)
            if (key.folded[i] != folded[i]) return false;
        return true;
    }

    void Reindex() {
        byPath.clear();
        for (size_t i = 0; i < keys.size(); ++i)
            byPath.insert(keys[i].folded.join(u'\\'), i);
    }

    Key* FindKey(const QStringList& folded) {
        const auto it = byPath.constFind(folded.join(u'\\'));
        return it == byPath.constEnd() ? nullptr : &keys[*it];
    }

    Key& AddKey(const QStringList& parts, size_t position) {
        Key key;
        key.parts = parts;
        key.folded = FoldAll(parts);
        // Appending keeps every existing position; inserting in the middle shifts them, so byPath
        // is rebuilt.
        if (position == keys.size()) {
            byPath.insert(key.folded.join(u'\\'), position);
            keys.push_back(std::move(key));
        } else {
            keys.insert(keys.begin() + qsizetype(position), std::move(key));
            Reindex();
        }
        // The reference becomes invalid after the next insertion into keys.
        return keys[position];
    }

    // A path also exists when only its sub-keys are stored: "a" exists when only "a\b" does. The
    // empty path exists as soon as any key does.
    bool Exists(const QStringList& folded) const {
        if (byPath.contains(folded.join(u'\\'))) return true;
        for (const Key& k : keys)
            if (HasPrefix(k, folded)) return true;
        return false;
    }

    const QString* FindValue(const QString& section, const QString& name) {
        const Key* key = FindKey(FoldAll(SplitPath(section)));
        if (!key) return nullptr;
        const auto it = key->byName.constFind(TMyMemIniFile::FoldKey(name));
        return it == key->byName.constEnd() ? nullptr : &key->values[*it].value;
    }

    // Callers add only names not yet present in byName; otherwise the index would point to the new
    // value while the old one stayed in the list.
    static void AddValue(Key& key, const QString& name, const QString& value) {
        key.byName.insert(TMyMemIniFile::FoldKey(name), key.values.size());
        key.values.push_back(Value{name, value});
    }

    // A new key takes the spelling of the parents that already exist.
    Key& FindOrCreateKey(const QString& section) {
        QStringList parts = SplitPath(section);
        const QStringList folded = FoldAll(parts);
        if (Key* key = FindKey(folded)) return *key;
        // Each component takes its spelling from the first key, in vector order, that matches it
        // there. With "Druck\A" stored, "druck\b" is created as "Druck\b".
        std::vector<bool> spelled(size_t(parts.size()), false);
        for (const Key& k : keys)
            for (qsizetype i = 0; i < parts.size() && i < k.folded.size() && k.folded[i] == folded[i]; ++i)
                if (!spelled[size_t(i)]) {
                    parts[i] = k.parts[i];
                    spelled[size_t(i)] = true;
                }
        // New keys are appended, so they are written after every existing key.
        return AddKey(parts, keys.size());
    }

    void Parse(const QByteArray& bytes) {
        keys.clear();
        byPath.clear();
        TMyMemIniFile ini;
        ini.LoadFromWideStream(bytes);
        for (const QString& header : ini.ReadSections()) {
            // The header is decoded as a whole and then split. A second header that differs only
            // in case merges into the first key.
            const QStringList parts = SplitPath(UnescapeKeyPart(header));
            Key* key = FindKey(FoldAll(parts));
            if (!key) key = &AddKey(parts, keys.size());
            for (const QString& line : ini.ReadSectionValues(header)) {
                const qsizetype eq = line.indexOf(u'=');
                if (eq < 0) continue;
                const QString name = UnescapeText(line.left(eq));
                // Lines without "=" are skipped, and for a name that occurs twice the first
                // occurrence wins.
                if (!key->byName.contains(TMyMemIniFile::FoldKey(name))) AddValue(*key, name, UnescapeText(line.mid(eq + 1)));
            }
        }
    }

    QByteArray Serialize() const {
        QString text;
        for (const Key& k : keys) {
            text += u'[';
            for (qsizetype i = 0; i < k.parts.size(); ++i) {
                if (i > 0) text += u'\\';
                text += EscapeKeyPart(k.parts[i]);
            }
            // The root key is written as "[]". ParseText reads that back as a section with an
            // empty name, which SplitPath turns into the root again; values written before any
            // header would be lost.
            text += QLatin1String("]\r\n");
            for (const Value& v : k.values) {
                text += EscapeText(v.name, true);
                text += u'=';
                text += EscapeText(v.value, false);
                text += QLatin1String("\r\n");
            }
            text += QLatin1String("\r\n");
        }
        return text.toUtf8();
    }

    // Brings the tree up to date with the file. Without `force`, a file whose stamp has not changed
    // since a settled check is taken as unchanged.
    void Refresh(bool force) {
        const FileStamp now = StatFile(path);
        // The fast path makes no read and no comparison when the stamp is unchanged and was
        // settled.
        if (!force && loaded && settled && now == stamp) return;
        // The time is taken before reading. Example: a file last changed 5 s before this is
        // settled; one changed 1 s before is read and compared again on the next call.
        const qint64 checked = NowNs();
        QByteArray bytes;
        const FileReadResult result = ReadFileBounded(path, kMaxFileBytes, &bytes, nullptr, {.regularOnly = true});
        // An existing file that cannot be read leaves an empty tree, so reads return their
        // defaults, and the next Mutate moves the file aside before saving.
        if (result != FileReadResult::Ok && result != FileReadResult::Missing) {
            keys.clear();
            byPath.clear();
            lastBytes.clear();
            unreadable = true;
        } else if (!loaded || unreadable || bytes != lastBytes) {
            Parse(bytes);
            lastBytes = bytes;
            unreadable = false;
        }
        loaded = true;
        stamp = now;
        // A missing file is settled at once, because creating it will change the stamp.
        settled = !now.exists || checked - qMax(now.mtimeNs, now.ctimeNs) > kRacyNs;
    }

    // A settings file that cannot be read is kept beside the new one rather than overwritten.
    void MoveAside() {
        const QString bad = path + QStringLiteral(".bad");
        // A previous ".bad" copy is removed first, because the rename fails when its target
        // exists.
        QFile::remove(bad);
        if (!QFile::rename(path, bad))
            throw AppError(QStringLiteral("The settings file \"%1\" cannot be read and cannot be moved aside; "
                                          "the setting is not saved.")
                               .arg(path));
        unreadable = false;
    }

    void Save() {
        const QByteArray bytes = Serialize();
        // The size is checked before anything is written, so an oversized tree leaves the file as
        // it was; the message reports the limit in MiB (64).
        if (bytes.size() > kMaxFileBytes)
            throw AppError(
                QStringLiteral("The settings file \"%1\" would grow beyond %2 MiB; the setting is not saved.")
                    .arg(path)
                    .arg(kMaxFileBytes / (1024 * 1024)));
        // The settings may hold proxy and server accounts: only the owner reads a new file.
        QString reason;
        if (!WriteFileAtomic(path, bytes, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw AppError(QStringLiteral("Cannot write the settings file \"%1\": %2").arg(path, reason));
        lastBytes = bytes;
        stamp = StatFile(path);
        // The write just happened, well inside the racy span, so the next read compares the bytes
        // with lastBytes instead of trusting the stamp.
        settled = false;
        loaded = true;
    }

    // Applies one change under the lock, merged with what is on disk, and writes it through.
    // `change` returns false when it changed nothing. A change that `needed` finds to have no
    // effect on the current settings writes nothing (and so cannot fail).
    template <typename Needed, typename Change> void Mutate(Needed&& needed, Change&& change) {
        QMutexLocker guard(&mutex);
        Refresh(false);
        // The check runs on the cached tree before locking, so a change with no effect takes no
        // lock. A file that cannot be read goes on anyway, so that it gets moved aside.
        if (!unreadable && !needed()) return;
        const QString dir = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())
            throw AppError(QStringLiteral("Cannot create the settings folder \"%1\".").arg(dir));
        // The lock is a file beside the settings file, so every running copy that writes this path
        // waits for the others.
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.setStaleLockTime(kStaleLockMs);
        if (!lock.tryLock(kLockWaitMs))
            throw AppError(lock.error() == QLockFile::LockFailedError
                               ? QStringLiteral("The settings file \"%1\" is locked by another program.").arg(path)
                               : QStringLiteral("Cannot create the lock file of the settings file \"%1\".").arg(path));
        try {
            // Reading again under the lock merges changes another copy saved since the first
            // check, instead of overwriting them.
            Refresh(true);
            if (unreadable) MoveAside();
            // The change can find nothing to do after the re-read, for example when another copy
            // already stored the same value; then nothing is saved.
            if (change()) Save();
        } catch (...) {
            // The tree may hold the change that was not saved: read the file again next time.
            loaded = false;
            throw;
        }
    }
};

// Only the path is stored; the file is first read by the first call.
TQDRegIniFile::TQDRegIniFile(QString filePath) : d_(std::make_unique<Impl>()), path_(std::move(filePath)) {
    d_->path = path_;
}

TQDRegIniFile::~TQDRegIniFile() = default;

QString TQDRegIniFile::ReadString(const QString& section, const QString& name, const QString& defaultValue) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    const QString* value = d_->FindValue(section, name);
    return value ? *value : defaultValue;
}

int TQDRegIniFile::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    const QString* value = d_->FindValue(section, name);
    // Text that is not an integer reads as the default.
    return value ? TextToInt(*value).value_or(defaultValue) : defaultValue;
}

bool TQDRegIniFile::ReadBool(const QString& section, const QString& name, bool defaultValue) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    const QString* value = d_->FindValue(section, name);
    const auto number = value ? TextToInt(*value) : std::nullopt;
    // "0" reads as false, "7" as true, and "yes" as the default.
    return number ? *number != 0 : defaultValue;
}

double TQDRegIniFile::ReadFloat(const QString& section, const QString& name, double defaultValue) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    const QString* value = d_->FindValue(section, name);
    return value ? TextToFloat(*value).value_or(defaultValue) : defaultValue;
}

void TQDRegIniFile::WriteString(const QString& section, const QString& name, const QString& value) {
    const auto needed = [&] {
        const QString* stored = d_->FindValue(section, name);
        // An equal stored value makes the call return without locking or writing.
        return !stored || *stored != value;
    };
    d_->Mutate(needed, [&] {
        // The key is created on the re-read tree, with the spelling of its existing parents.
        Impl::Key& key = d_->FindOrCreateKey(section);
        const auto it = key.byName.constFind(TMyMemIniFile::FoldKey(name));
        if (it == key.byName.constEnd()) {
            Impl::AddValue(key, name, value);
            return true;
        }
        QString& stored = key.values[*it].value;
        // Only the value is replaced, so the name keeps its stored spelling: writing "Foo" over
        // "foo" leaves "foo".
        if (stored == value) return false;
        stored = value;
        return true;
    });
}

void TQDRegIniFile::WriteInteger(const QString& section, const QString& name, int value) {
    WriteString(section, name, QString::number(value));
}

void TQDRegIniFile::WriteBool(const QString& section, const QString& name, bool value) {
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TQDRegIniFile::WriteFloat(const QString& section, const QString& name, double value) {
    WriteString(section, name, FloatToText(value));
}

bool TQDRegIniFile::SectionExists(const QString& section) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    return d_->Exists(FoldAll(SplitPath(section)));
}

bool TQDRegIniFile::ValueExists(const QString& section, const QString& name) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    return d_->FindValue(section, name) != nullptr;
}

void TQDRegIniFile::DeleteValue(const QString& section, const QString& name) {
    d_->Mutate([&] { return d_->FindValue(section, name) != nullptr; },
               [&] {
                   Impl::Key* key = d_->FindKey(FoldAll(SplitPath(section)));
                   if (!key) return false;
                   const auto it = key->byName.constFind(TMyMemIniFile::FoldKey(name));
                   if (it == key->byName.constEnd()) return false;
                   // Erasing shifts the later values, so byName is rebuilt. The key itself stays,
                   // even when it is left empty.
                   key->values.erase(key->values.begin() + qsizetype(*it));
                   key->byName.clear();
                   for (size_t i = 0; i < key->values.size(); ++i)
                       key->byName.insert(TMyMemIniFile::FoldKey(key->values[i].name), i);
                   return true;
               });
}

void TQDRegIniFile::EraseSection(const QString& section) {
    // Removes the key together with all of its sub-keys; the remaining keys keep their order.
    d_->Mutate([&] { return d_->Exists(FoldAll(SplitPath(section))); },
               [&] {
                   const QStringList folded = FoldAll(SplitPath(section));
                   std::vector<Impl::Key> kept;
                   kept.reserve(d_->keys.size());
                   size_t firstRemoved = 0;
                   bool removed = false;
                   QStringList parent;
                   for (Impl::Key& k : d_->keys) {
                       if (Impl::HasPrefix(k, folded)) {
                           if (!removed) {
                               firstRemoved = kept.size();
                               // The parent is spelled as in the first removed key. The root has
                               // no parent.
                               parent = folded.isEmpty() ? QStringList() : k.parts.mid(0, folded.size() - 1);
                               removed = true;
                           }
                       } else {
                           kept.push_back(std::move(k));
                       }
                   }
                   if (!removed) return false;
                   d_->keys = std::move(kept);
                   d_->Reindex();
                   // The parent was a key of its own even when only its sub-keys were written.
                   if (!parent.isEmpty() && !d_->Exists(FoldAll(parent))) d_->AddKey(parent, firstRemoved);
                   return true;
               });
}

QStringList TQDRegIniFile::ReadValueNames(const QString& section) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    QStringList names;
    // Values are listed in stored order, with their stored spelling.
    if (const Impl::Key* key = d_->FindKey(FoldAll(SplitPath(section))))
        for (const Impl::Value& v : key->values)
            names << v.name;
    return names;
}

QStringList TQDRegIniFile::ReadSubSections(const QString& section) const {
    QMutexLocker guard(&d_->mutex);
    d_->Refresh(false);
    const QStringList folded = FoldAll(SplitPath(section));
    const qsizetype depth = folded.size();
    QStringList names;
    QSet<QString> seen;
    for (const Impl::Key& k : d_->keys)
        if (k.folded.size() > depth && Impl::HasPrefix(k, folded) && !seen.contains(k.folded[depth])) {
            seen.insert(k.folded[depth]);
            names << k.parts[depth];
        }
    return names;
}

namespace {

QMutex& InstanceMutex() {
    static QMutex mutex;
    return mutex;
}

std::unique_ptr<TQDRegIniFile>& Instance() {
    // Created and reset only while InstanceMutex is held.
    static std::unique_ptr<TQDRegIniFile> instance;
    return instance;
}

QString& RootStorage() {
    static QString root = QStringLiteral("Software\\Velmora\\KartelloLabel");
    return root;
}

// The root path without "Software\" as a relative folder path ("Velmora/KartelloLabel").
QString RootFolder() {
    QString root = SettingsRoot();
    const QString prefix = QStringLiteral("Software\\");
    if (root.startsWith(prefix, Qt::CaseInsensitive)) root = root.mid(prefix.size());
    QStringList parts;
    // Slashes count as separators too, and "." and ".." components are dropped, so
    // "Software\A\..\B" becomes "A/B" and the folder stays under its base.
    for (const QString& p : QString(root).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts))
        if (p != u"." && p != u"..") parts << p;
    return parts.join(u'/');
}

QString FolderUnder(const QString& base) {
    const QString rel = RootFolder();
    // An empty root uses the base folder itself.
    return rel.isEmpty() ? base : base + u'/' + rel;
}

} // namespace

const QString& SettingsRoot() {
    return RootStorage();
}

void SetSettingsRoot(const QString& root) {
    QMutexLocker guard(&InstanceMutex());
    RootStorage() = root;
    // The current object is destroyed; the next Settings call opens the file under the new root.
    Instance().reset();
}

QString SettingsFilePath() {
    return FolderUnder(ConfigHome()) + QStringLiteral("/KartelloLabel.ini");
}

TQDRegIniFile& Settings() {
    QMutexLocker guard(&InstanceMutex());
    auto& instance = Instance();
    // Created on first use with the path of the current root.
    if (!instance) instance = std::make_unique<TQDRegIniFile>(SettingsFilePath());
    return *instance;
}

void ResetSettings() {
    QMutexLocker guard(&InstanceMutex());
    Instance().reset();
}

QString AppDataFolder() {
    const QString dir = FolderUnder(DataHome());
    if (QDir().mkpath(dir) && QFileInfo(dir).isDir()) return WithSlash(dir);
    // When the data folder cannot be created, files go into the program folder instead. Both
    // results end with "/".
    return WithSlash(ProgramFolder());
}

QString DocumentsFolder() {
    return WithSlash(DocumentsHome());
}

QString UserDataFile(const QString& name) {
    const QString result = AppDataFolder() + name;
    const QString old = WithSlash(ProgramFolder()) + name;
    // Moves a file left in the program folder into the data folder once. The path comparison keeps
    // the file in place when the data folder fell back to the program folder, which would
    // otherwise copy the file onto itself and then delete it.
    if (!QFileInfo::exists(result) && QFileInfo(old).isFile() &&
        QDir::cleanPath(QFileInfo(old).absoluteFilePath()) != QDir::cleanPath(QFileInfo(result).absoluteFilePath())) {
        // The old copy goes only once the new one is complete.
        if (QFile::copy(old, result)) QFile::remove(old);
    }
    return result;
}

void WriteInstallDir() {
    // Stored as a value of the root key, with a trailing "/".
    Settings().WriteString(QString(), QStringLiteral("InstallDir"), WithSlash(ProgramFolder()));
}
