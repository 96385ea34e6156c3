#pragma once

#include <QString>
#include <QStringList>

// The named data fields of a design, each with one current value. Field texts refer to a field
// by its id, a decimal number that is never reused within the list.
class TFeldListe {
public:
    static constexpr int kFirstId = 100001;

    // Starts from the default set in the settings (LoadDefaults).
    TFeldListe();

    void Clear();
    // Appends a field and returns its new id.
    QString AddField(const QString& name, const QString& value);
    // "<Nicht gefunden>" when no field has the id.
    QString ValueOf(const QString& id) const;
    QString NameOf(const QString& id) const;
    bool SetValue(const QString& id, const QString& value);
    // Changes a field's name; false when the id is unknown.
    bool Rename(const QString& id, const QString& name);
    // Removes field i; out-of-range indexes do nothing.
    void Delete(int index);
    // Exchanges fields i and j (all three lists); out-of-range indexes do nothing.
    void Exchange(int i, int j);
    int IndexOfId(const QString& id) const { return int(ids_.indexOf(id)); }

    int Count() const { return int(ids_.size()); }
    const QStringList& Ids() const { return ids_; }
    const QStringList& Names() const { return names_; }
    const QStringList& Values() const { return values_; }
    int NextId() const { return nextId_; }

    void Assign(const TFeldListe& other);
    // The built-in fields for video cassette labels, with empty values.
    void LoadVideoDefaults();
    // The stored default field names of section "Felder", or the video set when none are stored.
    void LoadDefaults();
    // Stores this list's names as the default for new designs.
    void SaveAsDefault() const;

private:
    QStringList ids_, names_, values_;
    int nextId_ = kFirstId;
};
