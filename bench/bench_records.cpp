// Reading records as a merge print does: open the data, go from the first record to the end and
// take three fields by name from each. Each source runs beside its floor: CSV beside splitting
// the same bytes at line breaks and commas into texts (`_Plain`), SQLite beside stepping the
// same query with the library alone (`_Plain`). 10,000 and 100,000 records show whether the
// cost grows linearly.
#include "RatioReporter.h"
#include "records/TCsvRecordSource.h"
#include "records/TSqliteRecordSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sqlite3.h>

namespace {

// Builds CSV and SQLite address files on first use and times how fast the record sources read
// them, each beside a plain reading of the same data. The files sit in one shared temporary
// folder, keyed by record count, and are built outside the timed loops. Each benchmark opens its
// source anew on every iteration and sums the text lengths of the fields it reads, so the reads
// cannot be optimized away. A records-per-second counter is reported after each run.
const QTemporaryDir& BenchFolder() {
    // Static, so every file built during the process lands in one folder, which the temporary
    // directory removes at exit.
    static const QTemporaryDir folder;
    return folder;
}

QByteArray AddressCsv(int records) {
    QByteArray bytes = "Name,Vorname,Strasse,PLZ,Ort\n";
    // Record 3, for example, is "Mustermann3,Erika,Hauptstrasse 3,10003,Berlin"; for 100,000
    // records, record 95000 gets PLZ 10000 + 5000 = 15000.
    for (int i = 0; i < records; ++i)
        bytes += "Mustermann" + QByteArray::number(i) + ",Erika,Hauptstrasse " + QByteArray::number(i % 200) + "," +
                 QByteArray::number(10000 + i % 90000) + ",Berlin\n";
    return bytes;
}

QString CsvFile(int records) {
    const QString path = BenchFolder().filePath(QStringLiteral("addresses-%1.csv").arg(records));
    // An existing file is reused, so later runs at the same size don't rebuild it.
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(AddressCsv(records));
    }
    return path;
}

QString SqliteFile(int records) {
    const QString path = BenchFolder().filePath(QStringLiteral("addresses-%1.sqlite").arg(records));
    if (QFile::exists(path)) return path;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // BEGIN here and COMMIT after the loop keep every insert in one transaction.
    sqlite3_exec(db, "CREATE TABLE a (Name TEXT, Vorname TEXT, Strasse TEXT, PLZ INTEGER, Ort TEXT); BEGIN;", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO a VALUES (?, 'Erika', ?, ?, 'Berlin')", -1, &insert, nullptr);
    for (int i = 0; i < records; ++i) {
        const QByteArray name = "Mustermann" + QByteArray::number(i);
        const QByteArray street = "Hauptstrasse " + QByteArray::number(i % 200);
        // SQLITE_TRANSIENT makes the library copy the text, because name and street are destroyed
        // at the end of each loop pass.
        sqlite3_bind_text(insert, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, street.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, 10000 + i % 90000);
        sqlite3_step(insert);
        // Reset lets the one prepared insert run again with the next row's bindings.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// What a merge loop does with a source: every record, three fields by name.
qint64 MergeFields(TRecordSource& source) {
    // Name, PLZ and Ort are columns 0, 3 and 4, the same fields both plain floors read.
    static const QString names[] = {QStringLiteral("Name"), QStringLiteral("PLZ"), QStringLiteral("Ort")};
    qint64 characters = 0;
    for (source.First(); !source.Eof(); source.Next())
        for (const QString& name : names)
            characters += source.FieldByName(name)->Text().size();
    return characters;
}

void RecordCounter(benchmark::State& state) {
    // kIsRate divides by elapsed time: 10,000 records times 50 iterations over 1 second gives
    // 500,000 records/s.
    state.counters["records/s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CsvMerge(benchmark::State& state) {
    const QString path = CsvFile(int(state.range(0)));
    for (auto _ : state) {
        // Opening inside the loop puts the cost of opening the source into every timed iteration.
        const auto source = TCsvRecordSource::Open(path);
        benchmark::DoNotOptimize(MergeFields(*source));
    }
    RecordCounter(state);
}
BENCHMARK(BM_CsvMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the file read whole, each line split at commas, the same three fields made texts.
void BM_CsvMerge_Plain(benchmark::State& state) {
    const QString path = CsvFile(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        qint64 characters = 0;
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        // Skips the header line; without a first newline this would step past the end of the data.
        p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))) + 1;
        while (p < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            int field = 0;
            // The <= bound lets the last field, which has no comma after it, end at the line
            // break.
            for (const char* f = p; f <= lineEnd; ++field) {
                const char* fieldEnd = static_cast<const char*>(std::memchr(f, ',', size_t(lineEnd - f)));
                if (!fieldEnd) fieldEnd = lineEnd;
                // Only fields 0, 3 and 4 are counted, matching the three names read through the
                // source.
                if (field == 0 || field == 3 || field == 4) characters += QString::fromUtf8(f, fieldEnd - f).size();
                f = fieldEnd + 1;
            }
            p = lineEnd + 1;
        }
        benchmark::DoNotOptimize(characters);
    }
    RecordCounter(state);
}
BENCHMARK(BM_CsvMerge_Plain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SqliteMerge(benchmark::State& state) {
    const QString path = SqliteFile(int(state.range(0)));
    for (auto _ : state) {
        const auto source = TSqliteRecordSource::Open(path);
        benchmark::DoNotOptimize(MergeFields(*source));
    }
    RecordCounter(state);
}
BENCHMARK(BM_SqliteMerge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the library alone, counting and stepping the table, the three columns made texts.
void BM_SqliteMerge_Plain(benchmark::State& state) {
    const QString path = SqliteFile(int(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        // Counting the rows first puts a full table scan into the floor's time, ahead of the read
        // itself.
        sqlite3_prepare_v2(db, "SELECT count(*) FROM a", -1, &statement, nullptr);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_prepare_v2(db, "SELECT * FROM a", -1, &statement, nullptr);
        qint64 characters = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (const int column : {0, 3, 4})
                characters += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                                sqlite3_column_bytes(statement, column))
                                  .size();
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(characters);
    }
    RecordCounter(state);
}
BENCHMARK(BM_SqliteMerge_Plain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The "_Plain" suffix marks the floor benchmarks; each result is reported as a ratio to its
    // floor.
    return RunBenchmarksWithRatios(argc, argv, "_Plain", "plain reading");
}
