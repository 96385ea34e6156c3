#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The label variables of a design: names (kept in upper case, compared without regard to case)
// with their values. Texts put the values in where a name stands in braces. The dates are those
// of the table's creation; printing counts "lfdNr" and sets "GesNr".
class TSuchTabelle {
public:
    explicit TSuchTabelle(const QDate& today = QDate::currentDate());

    // A new name is appended, a known one gets the value.
    void SetValue(const QString& name, const QString& value);
    // The value as a whole number plus one; a missing name or a value that is no number stays.
    void Increment(const QString& name);
    bool Lookup(const QString& name, QString& value) const;
    // "lfdNr" back to "1" and "GesNr" to "##", as outside print jobs.
    void Reset();
    // The text with every "{name}" of a known name replaced by its value (braces included);
    // placeholders of other names, and an opening brace without its closing one, stay as written.
    QString Expand(const QString& text) const;

    int Count() const { return int(names_.size()); }

private:
    QStringList names_, values_;
};
