#pragma once

#include "records/TRecordFilter.h"
#include "records/TRecordSource.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3_stmt;
class SqliteConnection;

struct SqliteOptions {
    QString Table; // a table or view of the file; empty for the only one there is
    TRecordFilter Filter;
    int BusyTimeoutMs = 3000; // how long to wait for another program's write to end
    int TimeLimitMs = 30000;  // longest time one read may take (a view may compute without end)
};

struct SqliteTableInfo {
    QString Name;
    bool IsView = false;
};

// Records from a table or view of an SQLite 3 database, opened read-only. The table is one of
// those the file's schema lists; it and the filter's fields go into the query quoted, and the
// filter's operators and values only as bound parameters, so nothing a person typed becomes
// SQL. The file is untrusted: the connection runs in SQLite's defensive mode without trusting the
// schema's functions, and a query that runs too long is stopped.
class TSqliteRecordSource final : public TRecordSource {
public:
    static std::unique_ptr<TSqliteRecordSource> Open(const QString& path, const SqliteOptions& options = {});
    // The tables and views a person can choose from, by name.
    static std::vector<SqliteTableInfo> Tables(const QString& path, const SqliteOptions& options = {});
    ~TSqliteRecordSource() override;

    void First() override;
    void Next() override;
    qint64 RecordCount() const override { return count_; }
    void SetRecordNumber(qint64 number) override;
    void Release() override;
    QString FieldText(int index) const override;
    std::optional<double> FieldNumber(int index) const override;

    const QString& Table() const { return table_; }
    // The query the records come from, as SQLite got it.
    const QString& Sql() const { return sql_; }

private:
    TSqliteRecordSource(const QString& path, const SqliteOptions& options);
    void Prepare(const SqliteOptions& options);
    void BindFilter(sqlite3_stmt* statement) const;
    // Starts the query at record `number` and makes it current.
    void StartAt(qint64 number);
    // One step of the query: true with a row, false at its end.
    bool Step(qint64 number);
    void CheckFieldSize(int index) const;

    std::unique_ptr<SqliteConnection> connection_;
    QString table_;
    QString sql_;
    TRecordFilter filter_;
    sqlite3_stmt* rows_ = nullptr;
    bool onRow_ = false;
    qint64 count_ = 0;
};

// True for the first bytes of an SQLite 3 database ("SQLite format 3" and a zero byte).
bool LooksLikeSqlite(const QByteArray& head);
