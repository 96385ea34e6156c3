#pragma once

#include "records/TRecordSource.h"
#include "records/TRecordSourceError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

// Every record of a source from the first, each as its values joined by "|".
inline QStringList AllRecords(TRecordSource& source) {
    QStringList records;
    for (source.First(); !source.Eof(); source.Next()) {
        QStringList values;
        for (int i = 0; i < int(source.Fields().size()); ++i)
            values << source.FieldText(i);
        records << values.join(u'|');
    }
    return records;
}

inline QStringList FieldNames(const TRecordSource& source) {
    QStringList names;
    for (const TFieldInfo& field : source.Fields())
        names << field.Name;
    return names;
}

// The error `run` raises; fails the test when it raises none.
inline TRecordSourceError RecordErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const TRecordSourceError& e) {
        return e;
    }
    ADD_FAILURE() << "no TRecordSourceError";
    return TRecordSourceError(QString(), QString());
}

// Runs SQL on a database file, creating it.
inline void RunSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("cannot open database");
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK) throw std::runtime_error("SQL failed: " + message);
}
