/*
 * Merge checks the options, loads the label file, opens a record source and builds a PDF or
 * printer target. It sets the printer's merge choices and prints one design record by record.
 * OpenSource decides where records come from: a number range, a CSV or SQLite file, standard
 * input, or the connection stored in the document. After printing, the count goes to standard
 * output. The record numbers whose barcode value was refused go to standard error and turn the
 * exit code into kBadInput even though the labels were printed.
 */
#include "MergeVerb.h"

#include "VerbOptions.h"

#include "base/TLocalizer.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"
#include "print/TEtikettPrinter.h"
#include "print/TPrintTarget.h"
#include "records/RecordSources.h"
#include "records/TCsvRecordSource.h"
#include "records/TNumberRangeSource.h"
#include "records/TRecordConnection.h"
#include "records/TSqliteRecordSource.h"

#include <QFileInfo>
#include <climits>
#include <cstdio>
#include <optional>

namespace cli {

namespace {

// How many refused records the report names.
constexpr int kNamedRefusals = 20;

// The record source: the data file given (standard input for "-"), the range given, or the one the
// document is tied to.
std::unique_ptr<TRecordSource> OpenSource(const QString& input, const QString& range, const QString& table,
                                          const TRecordFilter& filter, const TLabelDocument& document,
                                          const QString& documentFile) {
    // A range is checked first; Merge refuses it together with -i, and table and filter are not
    // used for it.
    if (!range.isEmpty()) return std::make_unique<TNumberRangeSource>(ParseNumberRange(range));
    // Standard input is always read as CSV, so --table has no effect here.
    if (input == u"-") {
        CsvOptions options;
        options.Filter = filter;
        return TCsvRecordSource::OpenStandardInput(options);
    }
    if (!input.isEmpty()) {
        // Any file that is not recognised as SQLite is opened as CSV; only SQLite receives the
        // table name.
        if (RecordSourceKindForFile(input) == RecordSourceKind::Sqlite) {
            SqliteOptions options;
            options.Table = table;
            options.Filter = filter;
            return TSqliteRecordSource::Open(input, options);
        }
        CsvOptions options;
        options.Filter = filter;
        return TCsvRecordSource::Open(input, options);
    }
    // With neither -i nor --range, the document must carry a non-empty stored connection; the
    // message names only the file name, not its folder.
    const std::optional<QByteArray>& stored = document.DatasetConnection();
    if (!stored || stored->isEmpty())
        throw AppError(QStringLiteral("%1 is tied to no data: give a data file with -i or numbers with --range.")
                           .arg(QFileInfo(documentFile).fileName()));
    // The label file's folder is passed so the stored settings are read against the place where
    // the file lies.
    TRecordConnection connection = ReadConnectionSettings(*stored, QFileInfo(documentFile).absolutePath());
    // --table replaces the stored table, while --filter conditions are added after the stored ones
    // instead of replacing them.
    if (!table.isEmpty()) connection.Table = table;
    for (const TFilterCondition& condition : filter.Conditions)
        connection.Filter.Conditions.push_back(condition);
    return OpenRecordSource(connection);
}

} // namespace

int Merge(VerbOptions& options) {
    const QCommandLineOption input(QStringList{QStringLiteral("i"), QStringLiteral("input")},
                                   QStringLiteral("The data: a CSV file, an SQLite database, or - for CSV on "
                                                  "standard input (default: the data the document is tied to)."),
                                   QStringLiteral("DATA"));
    const QCommandLineOption range(QStringLiteral("range"),
                                   QStringLiteral("Numbers instead of data: one record per number, field Nummer."),
                                   QStringLiteral("FROM..TO[/STEP]"));
    const QCommandLineOption table(QStringLiteral("table"), QStringLiteral("The table or view of an SQLite database."),
                                   QStringLiteral("T"));
    const QCommandLineOption filter(QStringLiteral("filter"),
                                    QStringLiteral("Only the records for which the condition holds, such as "
                                                   "\"City = Berlin\" (may be given more than once)."),
                                    QStringLiteral("EXPR"));
    const QCommandLineOption output = OutputOption(QStringLiteral("OUT.pdf"), QStringLiteral("The PDF file to write."));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("The printer to print on."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption design(QStringLiteral("design"), QStringLiteral("The design to print (default 1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption copies(QStringLiteral("copies"),
                                    QStringLiteral("Labels of each record, 1 to 1000 (default 1)."), QStringLiteral("N"),
                                    QStringLiteral("1"));
    const QCommandLineOption start(QStringLiteral("start"),
                                   QStringLiteral("The first label of the first sheet; the labels before it are "
                                                  "missing (default 1)."),
                                   QStringLiteral("N"));
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("Only the records FROM to TO, counted from 1."),
                                     QStringLiteral("FROM-TO"));
    options.AddPositional(QStringLiteral("FILE.lab"), QStringLiteral("The label file."));
    options.Add({input, range, table, filter, output, printer, design, copies, start, records});
    // A set result means the parser has already finished, for example after --help.
    if (const auto done = options.Parse()) return *done;

    const QStringList files = options.Positional();
    if (files.size() != 1) return options.UsageError(QStringLiteral("merge takes one label file"));
    const QString out = options.Value(output);
    // With neither option, the destination is ToPrinter with an empty name taken from the unset
    // option.
    if (options.IsSet(output) && options.IsSet(printer))
        return options.UsageError(QStringLiteral("merge takes either -o OUT.pdf or --printer NAME"));
    // The suffix is only checked when -o is given, case-insensitively.
    if (options.IsSet(output) && QFileInfo(out).suffix().toLower() != u"pdf")
        return options.UsageError(QStringLiteral("merge writes PDF files only: %1").arg(out));
    if (options.IsSet(input) && options.IsSet(range))
        return options.UsageError(QStringLiteral("merge takes either -i DATA or --range FROM..TO"));
    // A missing WholeNumber result is treated as out of range or not a number; design's upper
    // bound is loose here and is checked against the real count after loading.
    const std::optional<int> copyCount = WholeNumber(options.Value(copies), 1, 1000);
    if (!copyCount) return options.UsageError(QStringLiteral("--copies takes a number from 1 to 1000"));
    const std::optional<int> designNumber = WholeNumber(options.Value(design), 1, 1000000);
    if (!designNumber) return options.UsageError(QStringLiteral("--design takes a design number from 1"));
    std::optional<std::pair<int, int>> recordRange;
    if (options.IsSet(records)) {
        // "3-500" splits into two parts and passes. "3" and "3-4-5" fail on the part count, "-3"
        // fails on its empty first part, and "500-3" fails on order. "7-7" is accepted.
        const QStringList ends = options.Value(records).split(u'-');
        const std::optional<int> from = ends.size() == 2 ? WholeNumber(ends[0], 1, INT_MAX) : std::nullopt;
        const std::optional<int> to = ends.size() == 2 ? WholeNumber(ends[1], 1, INT_MAX) : std::nullopt;
        if (!from || !to || *from > *to) return options.UsageError(QStringLiteral("--records takes FROM-TO, such as 3-500"));
        recordRange = std::pair{*from, *to};
    }
    TRecordFilter conditions;
    // Each --filter text is parsed separately, and all of them end up in one filter.
    for (const QString& text : options.Values(filter))
        conditions.Conditions.push_back(ParseFilterCondition(text));

    TLabelDocument document;
    TEtikettFiler(document).LoadFromFile(files[0]);
    // This can only be checked after loading; design 0 never gets here because WholeNumber's lower
    // bound is 1.
    if (*designNumber > document.DesignCount())
        throw AppError(QStringLiteral("--design: the file has %1 designs, numbered from 1.").arg(document.DesignCount()));
    // The mask is sized to the sheet's cell count; without --start, nullopt is passed rather than
    // an empty text.
    const QString mask = StartMask(document.Sheet().CellCount(),
                                   options.IsSet(start) ? std::optional(options.Value(start)) : std::nullopt);
    // Opened after loading because the fallback needs the document's stored connection and the
    // file's path.
    std::unique_ptr<TRecordSource> source = OpenSource(options.Value(input), options.Value(range),
                                                       options.Value(table), conditions, document, files[0]);

    std::unique_ptr<TPrintTarget> target =
        CreatePrintTarget(options.IsSet(output) ? TPrintDestination::ToPdfFile(out)
                                                : TPrintDestination::ToPrinter(options.Value(printer)));
    TEtikettPrinter labelPrinter(document, *target);
    // The printer holds a raw pointer; source is declared before labelPrinter, so it is destroyed
    // after it and outlives Print.
    labelPrinter.SetRecordSource(source.get());
    // A reference, so the assignments below change the choices that Print uses.
    TMergePrintChoices& choices = labelPrinter.MergeChoices();
    // The option counts from 1, and the choices count from 0.
    choices.Design = *designNumber - 1;
    choices.Copies = *copyCount;
    choices.PresentMask = mask;
    // Without --records, PrintRange keeps its default.
    if (recordRange) {
        choices.PrintRange = TMergePrintChoices::Records;
        choices.From = recordRange->first;
        choices.To = recordRange->second;
    }
    // NothingToPrint becomes an AppError, so RunCli reports it with exit code 1.
    if (labelPrinter.Print() == TEtikettPrinter::Outcome::NothingToPrint)
        throw AppError(LocText(QStringLiteral("IDS_NOLABELTOPRINT")));

    // The count is printed even when some records were refused.
    std::printf("%lld records printed.\n", labelPrinter.RecordsPrinted());
    const std::vector<long long>& refused = labelPrinter.RefusedRecords();
    if (refused.empty()) return kOk;
    QStringList named;
    // At most kNamedRefusals numbers are listed: with 25 refusals, the first 20 are named and
    // "..." follows, while the message still says 25.
    for (size_t i = 0; i < refused.size() && i < size_t(kNamedRefusals); ++i)
        named << QString::number(refused[i]);
    if (refused.size() > size_t(kNamedRefusals)) named << QStringLiteral("...");
    std::fprintf(stderr, "%s\n",
                 qPrintable(QStringLiteral("%1 records carried a barcode value its symbology refused; their labels "
                                           "have no barcode: records %2")
                                .arg(refused.size())
                                .arg(named.join(QStringLiteral(", ")))));
    // Exit 1 although the labels were produced, so scripts can tell that some labels have no
    // barcode.
    return kBadInput;
}

} // namespace cli
