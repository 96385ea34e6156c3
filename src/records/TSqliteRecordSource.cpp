/*
 * Opens an SQLite database read-only and serves one table or view as numbered records.
 * SqliteConnection owns the handle, applies its settings, and turns SQLite result codes into
 * TRecordSourceError messages. Open builds the source, then Prepare picks the table from the
 * schema, reads field names and types, builds a WHERE clause with one kartello_filter call per
 * filter condition, counts the matching rows and keeps one row statement whose OFFSET is bound
 * later. First, Next and SetRecordNumber either step that statement once or restart it at an
 * offset. Field reads use the statement's current row and are valid only while onRow_ is set.
 */
#include "records/TSqliteRecordSource.h"

#include "records/TRecordSourceError.h"
#include "records/Utf8Check.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <sqlite3.h>

namespace {

// The largest string or blob SQLite builds for this connection; reading a larger stored value
// fails instead of allocating it.
constexpr int kSqliteMaxValueBytes = 16 << 20;
// The name under which SqliteFilterFunction is registered and the name Prepare writes into the
// WHERE clause; both places use this constant, so they stay in step.
constexpr const char* kSqliteFilterFunction = "kartello_filter";

// Makes an SQL identifier by doubling every double quote and wrapping the result in double quotes:
// my"tab becomes "my""tab". This is how table and field names from the schema enter a query.
QString SqliteQuotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The checks run in order, so the first match wins: "BIGINT" gives Integer, "VARCHAR(20)" gives
// Text, and "FLOATING POINT" gives Integer because it contains "INT". A null or unmatched declared
// type is reported as Text.
FieldType SqliteFieldType(const char* declared) {
    // SQLite's own rules for a column's affinity, from its declared type.
    const QString type = QString::fromUtf8(declared ? declared : "").toUpper();
    if (type.contains(QLatin1String("INT"))) return FieldType::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return FieldType::Text;
    if (type.contains(QLatin1String("BLOB"))) return FieldType::Blob;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")) ||
        type.contains(QLatin1String("DEC")))
        return FieldType::Float;
    return FieldType::Text;
}

// kartello_filter(operator, field, value): the filter's test on one value, the same one CSV
// records get. The test is built once per query and kept with the (bound, constant) value.
void SqliteFilterFunction(sqlite3_context* context, int, sqlite3_value** args) {
    // Auxdata on argument 2 caches the built test with the bound value. The cache is empty on the
    // first call and again after that argument changes, and then the test is rebuilt.
    auto* test = static_cast<TFilterTest*>(sqlite3_get_auxdata(context, 2));
    std::unique_ptr<TFilterTest> made;
    if (!test) {
        // A null operator becomes the empty key, which FilterOperatorFromKey must reject for the
        // query to fail with "unknown filter operator".
        const auto* key = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        const std::optional<FilterOperator> op = FilterOperatorFromKey(QString::fromUtf8(key ? key : ""));
        if (!op) {
            sqlite3_result_error(context, "unknown filter operator", -1);
            return;
        }
        const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(args[2]));
        // The length is taken after sqlite3_value_text, so it counts the bytes of the UTF-8 text
        // that was just read.
        made = std::make_unique<TFilterTest>(*op, QString::fromUtf8(value, sqlite3_value_bytes(args[2])));
        test = made.get();
    }
    std::optional<double> number;
    QString text;
    // Integers and floats get both a number and their text form through the fallthrough. NULL
    // gives empty text and no number. Text and blobs give text only.
    switch (sqlite3_value_type(args[1])) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        number = sqlite3_value_double(args[1]);
        [[fallthrough]];
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
        text = QString::fromUtf8(bytes, sqlite3_value_bytes(args[1]));
    }
    }
    // The SQL result is 1 or 0, which the WHERE clause treats as true or false.
    sqlite3_result_int(context, test->Holds(text, number) ? 1 : 0);
    // Ownership passes to SQLite only after the test has been used, because SQLite may delete it
    // at once. The unique_ptr is released so that it does not delete the test a second time.
    if (made) sqlite3_set_auxdata(context, 2, made.release(), [](void* p) { delete static_cast<TFilterTest*>(p); });
}

} // namespace

// An open database with the settings every read goes through: read-only, defensive, a wait for
// other programs' locks, and a time limit on each query.
class SqliteConnection {
public:
    // The file's existence and type are checked before opening, so a missing file gets its own
    // error type and a folder gets a plain message instead of an SQLite code.
    SqliteConnection(const QString& path, const SqliteOptions& options) : path_(path), options_(options) {
        const QFileInfo info(path);
        if (!info.exists()) throw TMissingDataFileError(path);
        if (info.isDir()) throw TRecordSourceError(path, QStringLiteral("is a folder, not a data file"));
        // QFile::encodeName converts the path to the local 8-bit file name that SQLite's C API
        // expects.
        const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (opened != SQLITE_OK) {
            // Problem runs before the handle is closed because it reads sqlite3_errmsg(db_). The
            // handle is closed here because the destructor never runs when the constructor throws.
            const QString problem = Problem(opened, QStringLiteral("cannot be opened"));
            sqlite3_close_v2(db_);
            throw TRecordSourceError(path, problem);
        }
        // Extended codes are turned on; Problem folds them back to the primary code with its 0xff
        // mask.
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // Caps strings and blobs at 16 MB for this connection, which Problem reports as
        // SQLITE_TOOBIG.
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kSqliteMaxValueBytes);
        sqlite3_busy_timeout(db_, options.BusyTimeoutMs);
        // Every 1000 virtual-machine steps SQLite asks whether the deadline has passed. A nonzero
        // answer interrupts the statement with SQLITE_INTERRUPT, which Problem words as the time
        // limit. The callback holds `this`, so the connection must outlive the handle, and the
        // destructor closes the handle.
        sqlite3_progress_handler(
            db_, 1000, [](void* self) { return static_cast<SqliteConnection*>(self)->OverTime() ? 1 : 0; }, this);
        // Registers the three-argument filter function for UTF-8 text. SQLITE_DETERMINISTIC tells
        // SQLite that equal arguments give equal results.
        sqlite3_create_function_v2(db_, kSqliteFilterFunction, 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, SqliteFilterFunction, nullptr, nullptr, nullptr);
        // Damaged pages are found when they are read rather than trusted.
        sqlite3_exec(db_, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    }
    // sqlite3_close_v2 accepts a null handle, which is what db_ holds after Release has destroyed
    // nothing but before any open.
    ~SqliteConnection() { sqlite3_close_v2(db_); }

    sqlite3* Db() const { return db_; }
    const QString& Path() const { return path_; }

    // Arms the time limit for the work that follows.
    void StartClock() {
        // Each Prepare and each Step of a source restarts the clock, so the limit applies to one
        // step of work, not to reading all records.
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.TimeLimitMs);
    }
    bool OverTime() const { return std::chrono::steady_clock::now() > deadline_; }

    // The caller owns the returned statement and must finalize it. A failed prepare throws through
    // Fail instead of returning.
    sqlite3_stmt* Prepare(const QString& sql, const QString& what) {
        StartClock();
        sqlite3_stmt* statement = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        const int result = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &statement, nullptr);
        if (result != SQLITE_OK) Fail(result, what);
        return statement;
    }

    // What went wrong, in words for a person.
    QString Problem(int code, const QString& what) const {
        // Masking the low byte maps extended codes to their primary code; for example, any
        // extended form of SQLITE_CORRUPT lands in the damaged case.
        switch (code & 0xff) {
        case SQLITE_NOTADB:
            return QStringLiteral("is not an SQLite database");
        case SQLITE_CORRUPT:
            return QStringLiteral("is damaged (%1)").arg(QString::fromUtf8(sqlite3_errmsg(db_)));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("is locked by another program; try again when it has finished writing");
        case SQLITE_INTERRUPT:
            // The milliseconds are shown as seconds: 30000 gives "30" and 1500 gives "1.5".
            return QStringLiteral("took longer than %1 seconds to read, so reading was stopped")
                .arg(options_.TimeLimitMs / 1000.0);
        case SQLITE_TOOBIG:
            return QStringLiteral("holds a value larger than %1 MB").arg(kSqliteMaxValueBytes >> 20);
        case SQLITE_NOMEM:
            return QStringLiteral("cannot be read: not enough memory");
        default:
            break;
        }
        // Any other code gives "what: SQLite's message", or "what: error N" when there is no
        // handle.
        return QStringLiteral("%1: %2").arg(what, db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                                      : QStringLiteral("error %1").arg(code));
    }
    [[noreturn]] void Fail(int code, const QString& what) const {
        throw TRecordSourceError(path_, Problem(code, what));
    }

    // Lists user tables and views sorted by name. The underscore is escaped, so only names that
    // start with the literal "sqlite_" are left out, not any name starting with "sqlite" and one
    // more character.
    std::vector<SqliteTableInfo> Schema() {
        sqlite3_stmt* statement =
            Prepare(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', "
                                   "'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
                    QStringLiteral("cannot be read"));
        std::vector<SqliteTableInfo> tables;
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            // A row whose type is null counts as a table.
            tables.push_back({QString::fromUtf8(name ? name : ""), type && qstrcmp(type, "view") == 0});
        }
        // The statement is finalized before the result is checked, because Fail throws.
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE) Fail(result, QStringLiteral("cannot be read"));
        return tables;
    }

private:
    QString path_;
    SqliteOptions options_;
    sqlite3* db_ = nullptr;
    // Starts as the construction time. StartClock moves it forward before each query's work.
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now();
};

// The filter is kept by the source, because BindFilter needs it again on every restart.
TSqliteRecordSource::TSqliteRecordSource(const QString& path, const SqliteOptions& options)
    : TRecordSource(path), connection_(std::make_unique<SqliteConnection>(path, options)), filter_(options.Filter) {}

// The destructor body runs before connection_ is destroyed, so the row statement is finalized
// before its database is closed. Finalizing null, as after Release, is allowed.
TSqliteRecordSource::~TSqliteRecordSource() {
    sqlite3_finalize(rows_);
}

// Preparation happens after construction. If Prepare throws, the unique_ptr destroys the
// half-built source and its connection.
std::unique_ptr<TSqliteRecordSource> TSqliteRecordSource::Open(const QString& path, const SqliteOptions& options) {
    std::unique_ptr<TSqliteRecordSource> source(new TSqliteRecordSource(path, options));
    source->Prepare(options);
    return source;
}

// Uses a temporary connection that closes when Schema returns or throws.
std::vector<SqliteTableInfo> TSqliteRecordSource::Tables(const QString& path, const SqliteOptions& options) {
    return SqliteConnection(path, options).Schema();
}

void TSqliteRecordSource::Prepare(const SqliteOptions& options) {
    SqliteConnection& connection = *connection_;
    // The table is always chosen from this list, so table_ has the schema's spelling even when the
    // option's case differs.
    const std::vector<SqliteTableInfo> tables = connection.Schema();
    // The table as the schema spells it: only names from the file itself go into the query.
    const SqliteTableInfo* chosen = nullptr;
    // With no table named, the file must hold exactly one table or view.
    if (options.Table.isEmpty()) {
        if (tables.empty()) throw TRecordSourceError(Origin(), QStringLiteral("contains no tables or views"));
        if (tables.size() > 1) {
            QStringList names;
            for (const SqliteTableInfo& table : tables)
                names << table.Name;
            // The names are listed in the schema's sorted order, for example "choose one of:
            // customers, orders".
            throw TRecordSourceError(Origin(), QStringLiteral("has several tables and views; choose one of: %1")
                                                   .arg(names.join(QStringLiteral(", "))));
        }
        chosen = &tables.front();
    } else {
        // An exact match is preferred. Only when none exists does the second loop take the first
        // case-insensitive match in sorted order, so "Orders" finds "orders".
        for (const SqliteTableInfo& table : tables)
            if (table.Name == options.Table) chosen = &table;
        for (const SqliteTableInfo& table : tables)
            if (!chosen && table.Name.compare(options.Table, Qt::CaseInsensitive) == 0) chosen = &table;
        if (!chosen)
            throw TRecordSourceError(Origin(), QStringLiteral("has no table or view \"%1\"").arg(options.Table));
    }
    table_ = chosen->Name;
    const QString from = QStringLiteral("FROM ") + SqliteQuotedName(table_);
    const QString cannotRead = QStringLiteral("the %1 \"%2\" cannot be read")
                                   .arg(chosen->IsView ? QStringLiteral("view") : QStringLiteral("table"), table_);

    // This statement is prepared only to read the column names and declared types and is never
    // stepped. A view's computed column has no declared type and is reported as Text.
    sqlite3_stmt* columns = connection.Prepare(QStringLiteral("SELECT * ") + from, cannotRead);
    std::vector<TFieldInfo> fields;
    for (int i = 0; i < sqlite3_column_count(columns); ++i) {
        const char* name = sqlite3_column_name(columns, i);
        fields.push_back({QString::fromUtf8(name ? name : ""), SqliteFieldType(sqlite3_column_decltype(columns, i))});
    }
    sqlite3_finalize(columns);
    // The fields must be set before the filter loop, because FieldIndex looks names up in them.
    SetFields(std::move(fields));

    QString where;
    // Each condition adds kartello_filter(?, "field", ?), joined by AND when MatchAll is set and
    // by OR otherwise. Two OR conditions give ` WHERE kartello_filter(?, "city", ?) OR
    // kartello_filter(?, "age", ?)`, which has four parameters.
    for (const TFilterCondition& condition : filter_.Conditions) {
        const int field = FieldIndex(condition.Field);
        if (field < 0)
            throw TRecordSourceError(
                Origin(), QStringLiteral("has no field \"%1\" in \"%2\" for the filter").arg(condition.Field, table_));
        where += where.isEmpty()    ? QStringLiteral(" WHERE ")
                 : filter_.MatchAll ? QStringLiteral(" AND ")
                                    : QStringLiteral(" OR ");
        where += QStringLiteral("%1(?, %2, ?)")
                     .arg(QLatin1String(kSqliteFilterFunction), SqliteQuotedName(Fields()[size_t(field)].Name));
    }

    // The count uses the same WHERE clause as the row query, so count_ is the number of records
    // the filter lets through.
    sqlite3_stmt* count = connection.Prepare(QStringLiteral("SELECT count(*) ") + from + where, cannotRead);
    BindFilter(count);
    const int counted = sqlite3_step(count);
    // The count is read before finalizing and the failure is raised after it, so the statement is
    // never leaked.
    count_ = counted == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
    sqlite3_finalize(count);
    if (counted != SQLITE_ROW) connection.Fail(counted, cannotRead);

    // SQLite needs a LIMIT before an OFFSET, and LIMIT -1 means no limit. The OFFSET is the last
    // parameter, after two per condition.
    sql_ = QStringLiteral("SELECT * ") + from + where + QStringLiteral(" LIMIT -1 OFFSET ?");
    rows_ = connection.Prepare(sql_, cannotRead);
}

// Binds the operator key and the value for each condition, in the order Prepare wrote them into
// the WHERE clause. SQLITE_STATIC relies on the key's text outliving the statement. The value is
// copied (SQLITE_TRANSIENT) because its QByteArray is a local.
void TSqliteRecordSource::BindFilter(sqlite3_stmt* statement) const {
    int parameter = 1;
    for (const TFilterCondition& condition : filter_.Conditions) {
        sqlite3_bind_text(statement, parameter++, FilterOperatorInfo(condition.Operator).Key, -1, SQLITE_STATIC);
        const QByteArray value = condition.Value.toUtf8();
        sqlite3_bind_text(statement, parameter++, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
}

// Reset ends the current run. The OFFSET is the number of rows to skip, so record 1 binds 0 and
// record 5 binds 4.
void TSqliteRecordSource::StartAt(qint64 number) {
    sqlite3_reset(rows_);
    BindFilter(rows_);
    sqlite3_bind_int64(rows_, 2 * int(filter_.Conditions.size()) + 1, number - 1);
    if (Step(number)) {
        SetCurrentNumber(number);
        SetEof(false);
    } else {
        // The data shrank since it was counted: it ends here.
        SetEof(true);
    }
}

// onRow_ is false after SQLITE_DONE and after an error, so field reads return nothing once a step
// fails.
bool TSqliteRecordSource::Step(qint64 number) {
    connection_->StartClock();
    const int result = sqlite3_step(rows_);
    onRow_ = result == SQLITE_ROW;
    if (result == SQLITE_ROW || result == SQLITE_DONE) return onRow_;
    throw TRecordSourceError::AtRecord(Origin(), number,
                                       connection_->Problem(result, QStringLiteral("cannot be read")));
}

// When there are no rows, or after Release has left no statement, the source ends without running
// a query.
void TSqliteRecordSource::First() {
    if (!rows_ || count_ == 0) {
        SetEof(true);
        return;
    }
    StartAt(1);
}

// Record 0 means reading has not started. At the end nothing is stepped, because stepping a
// finished statement would start it again.
void TSqliteRecordSource::Next() {
    if (RecordNumber() == 0) return First();
    if (Eof()) return;
    if (Step(RecordNumber() + 1))
        SetCurrentNumber(RecordNumber() + 1);
    else
        SetEof(true);
}

// Numbers are checked against the count taken in Prepare. The current record costs nothing and the
// following one costs a single step; any other record re-runs the query and skips number - 1 rows.
void TSqliteRecordSource::SetRecordNumber(qint64 number) {
    if (number < 1 || number > count_) ThrowNoSuchRecord(number);
    if (!Eof() && number == RecordNumber()) return;
    if (!Eof() && number == RecordNumber() + 1)
        Next();
    else
        StartAt(number);
}

// Frees the statement and closes the database. Afterwards the source has no fields and no records,
// and First only sets the end.
void TSqliteRecordSource::Release() {
    sqlite3_finalize(rows_);
    rows_ = nullptr;
    onRow_ = false;
    connection_.reset();
    count_ = 0;
    SetFields({});
    SetEof(true);
    SetCurrentNumber(0);
}

// Must follow sqlite3_column_text, so the byte count is that of the text form that will be
// converted.
void TSqliteRecordSource::CheckFieldSize(int index) const {
    if (sqlite3_column_bytes(rows_, index) > kMaxFieldBytes)
        throw TRecordSourceError::AtRecord(Origin(), RecordNumber(),
                                           QStringLiteral("the field \"%1\" is longer than %2 MB")
                                               .arg(Fields()[size_t(index)].Name)
                                               .arg(kMaxFieldBytes >> 20));
}

// The type is read before sqlite3_column_text, because that call may convert the value.
QString TSqliteRecordSource::FieldText(int index) const {
    if (!onRow_ || index < 0 || size_t(index) >= Fields().size()) return {};
    const int type = sqlite3_column_type(rows_, index);
    if (type == SQLITE_NULL) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows_, index));
    CheckFieldSize(index);
    const int size = sqlite3_column_bytes(rows_, index);
    // A blob shows as text only when it is text; a picture's bytes are nothing to print.
    if (type == SQLITE_BLOB && !IsValidUtf8(std::string_view(text ? text : "", size_t(size)))) return {};
    return QString::fromUtf8(text, size);
}

// Stored integers and floats are returned directly. Text and blobs go to the base class's
// conversion.
std::optional<double> TSqliteRecordSource::FieldNumber(int index) const {
    if (!onRow_ || index < 0 || size_t(index) >= Fields().size()) return std::nullopt;
    switch (sqlite3_column_type(rows_, index)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(rows_, index);
    default:
        return TRecordSource::FieldNumber(index);
    }
}

// Compares the first 16 bytes, including the trailing zero byte, so a shorter head never matches.
bool LooksLikeSqlite(const QByteArray& head) {
    return head.startsWith(QByteArray("SQLite format 3\0", 16));
}
