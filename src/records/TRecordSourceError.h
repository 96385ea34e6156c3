#pragma once

#include "platform/AppError.h"

#include <QString>

// A record source that cannot be read: the message names the data (a file, "standard input") and,
// where it applies, the line of a text file or the number of a record, so that a person can find
// the place: "/home/anna/addresses.csv, line 12: 5 fields, the header has 4".
class TRecordSourceError : public AppError {
public:
    enum class Place { None, Line, Record };

    TRecordSourceError(const QString& origin, const QString& what, QString detail = {});
    static TRecordSourceError AtLine(const QString& origin, qint64 line, const QString& what);
    static TRecordSourceError AtRecord(const QString& origin, qint64 record, const QString& what);

    const QString& Origin() const { return origin_; }
    Place PlaceKind() const { return place_; }
    // The line (Place::Line) or record (Place::Record), from 1; 0 without a place.
    qint64 PlaceNumber() const { return number_; }
    // The message without origin and place.
    const QString& What() const { return what_; }

private:
    TRecordSourceError(const QString& origin, Place place, qint64 number, const QString& what);

    QString origin_;
    Place place_ = Place::None;
    qint64 number_ = 0;
    QString what_;
};

// The data file a document or command names does not exist (any more).
class TMissingDataFileError : public TRecordSourceError {
public:
    explicit TMissingDataFileError(const QString& path);
    const QString& Path() const { return Origin(); }
};
