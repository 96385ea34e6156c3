/*
 * Builds the text of record source errors in two forms: "origin: what", with an optional detail
 * handed to AppError, or "origin, line N: what" and "origin, record N: what". AtLine and AtRecord
 * are the only ways to reach the private placed constructor. The missing-file error uses the first
 * form with its path as the origin.
 */
#include "records/TRecordSourceError.h"

// No place is stored here, so PlaceKind() stays Place::None and PlaceNumber() stays 0.
TRecordSourceError::TRecordSourceError(const QString& origin, const QString& what, QString detail)
    : AppError(QStringLiteral("%1: %2").arg(origin, what), std::move(detail)), origin_(origin), what_(what) {}

TRecordSourceError::TRecordSourceError(const QString& origin, Place place, qint64 number, const QString& what)
    // One arg() call: a later one would also replace markers inside the file name.
    : AppError(QStringLiteral("%1, %2 %3: %4")
                   .arg(origin, place == Place::Line ? QStringLiteral("line") : QStringLiteral("record"),
                        QString::number(number), what)),
      origin_(origin), place_(place), number_(number), what_(what) {}

TRecordSourceError TRecordSourceError::AtLine(const QString& origin, qint64 line, const QString& what) {
    return TRecordSourceError(origin, Place::Line, line, what);
}

TRecordSourceError TRecordSourceError::AtRecord(const QString& origin, qint64 record, const QString& what) {
    return TRecordSourceError(origin, Place::Record, record, what);
}

// Path() returns this origin, so the message reads "<path>: the data file is missing".
TMissingDataFileError::TMissingDataFileError(const QString& path)
    : TRecordSourceError(path, QStringLiteral("the data file is missing")) {}
