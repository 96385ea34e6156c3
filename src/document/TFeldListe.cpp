/*
 * Keeps a design's data fields as three parallel string lists (ids, names, values) that every
 * change alters at the same index, so position i in each list describes one field. Ids come from a
 * counter that only grows while fields are added or deleted; Clear sets it back to the first id,
 * and Assign copies it along with the lists. The default set of names comes from the "Felder"
 * settings section, falls back to a built-in video set, and SaveAsDefault writes the current names
 * back there.
 */
#include "document/TFeldListe.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"

#include <algorithm>

namespace {

const QString kSection = SettingsKeys::kFields;
const QString kNotFound = QStringLiteral("<Nicht gefunden>");
// Placeholder the settings reader gets for a missing field entry.
const QString kMissing = QStringLiteral("sy96");
// A stored count larger than this is damage, not a field list.
constexpr int kMaxStoredFields = 10000;

bool TextIsIndex(const QString& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

TFeldListe::TFeldListe() {
    LoadDefaults();
}

void TFeldListe::Clear() {
    ids_.clear();
    names_.clear();
    values_.clear();
    nextId_ = kFirstId;
}

QString TFeldListe::AddField(const QString& name, const QString& value) {
    // The first field of a cleared list gets "100001", the next "100002"; deleting a field does
    // not lower the counter, so after deleting "100002" the next field gets "100003".
    const QString id = QString::number(nextId_);
    ids_ << id;
    names_ << name;
    values_ << value;
    ++nextId_;
    return id;
}

QString TFeldListe::ValueOf(const QString& id) const {
    const int i = IndexOfId(id);
    return i < 0 ? kNotFound : values_[i];
}

QString TFeldListe::NameOf(const QString& id) const {
    const int i = IndexOfId(id);
    return i < 0 ? kNotFound : names_[i];
}

bool TFeldListe::SetValue(const QString& id, const QString& value) {
    const int i = IndexOfId(id);
    if (i < 0) return false;
    values_[i] = value;
    return true;
}

bool TFeldListe::Rename(const QString& id, const QString& name) {
    const int i = IndexOfId(id);
    if (i < 0) return false;
    names_[i] = name;
    return true;
}

void TFeldListe::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    ids_.removeAt(index);
    names_.removeAt(index);
    values_.removeAt(index);
}

void TFeldListe::Exchange(int i, int j) {
    if (i < 0 || j < 0 || i >= Count() || j >= Count()) return;
    // All three lists are swapped together so each index still names one whole field.
    ids_.swapItemsAt(i, j);
    names_.swapItemsAt(i, j);
    values_.swapItemsAt(i, j);
}

void TFeldListe::Assign(const TFeldListe& other) {
    ids_ = other.ids_;
    names_ = other.names_;
    values_ = other.values_;
    // The counter is copied too, so fields added after the copy get ids that do not repeat any
    // copied id.
    nextId_ = other.nextId_;
}

void TFeldListe::LoadVideoDefaults() {
    static const char* const kVideoFields[] = {
        "Titel1",      "Spieldauer1", "Kategorie1",       "Hauptdarsteller1", "Beschreibung1",  "Titel2",
        "Spieldauer2", "Kategorie2",  "Hauptdarsteller2", "Beschreibung2",    "Kassettenlänge", "Kassettennummer",
    };
    Clear();
    // A new design's fields are named in the language of the user interface.
    for (const char* name : kVideoFields)
        AddField(LocTemplateText(QString::fromUtf8(name)), QString());
}

void TFeldListe::LoadDefaults() {
    // A missing count reads as -1, and a count of 0 also falls back to the built-in set.
    const int count = Settings().ReadInteger(kSection, SettingsKeys::kFieldCount, -1);
    if (count <= 0) {
        LoadVideoDefaults();
        return;
    }
    Clear();
    // Entries the reader returns as the placeholder are left out, so the list can be shorter than
    // the stored count; with a count of 3 and entry "1" missing, the two fields get ids 100001 and
    // 100002.
    for (int i = 0; i < std::min(count, kMaxStoredFields); ++i) {
        const QString name = Settings().ReadString(kSection, QString::number(i), kMissing);
        if (name != kMissing) AddField(name, QString());
    }
}

void TFeldListe::SaveAsDefault() const {
    // Only the list's own values go; the section also keeps other choices ("NamenZeigen").
    TQDRegIniFile& settings = Settings();
    // Every digit-only entry is deleted first, so a longer earlier list leaves nothing behind:
    // after a list of five is replaced by one of three, entries "3" and "4" are gone.
    for (const QString& name : settings.ReadValueNames(kSection))
        if (TextIsIndex(name)) settings.DeleteValue(kSection, name);
    settings.WriteInteger(kSection, SettingsKeys::kFieldCount, Count());
    for (int i = 0; i < Count(); ++i)
        settings.WriteString(kSection, QString::number(i), names_[i]);
}
