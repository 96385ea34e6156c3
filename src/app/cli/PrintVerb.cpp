/*
 * Implements the print verb, which prints a label file into a PDF file or onto a printer. It
 * declares the verb's options and lets VerbOptions parse them. Every option that needs no file is
 * then checked and reported as a usage error. Next it loads the document, turns --designs, --start
 * and --missing into zero-based design indexes and a present mask for the first sheet, and hands
 * these choices to a TEtikettPrinter bound to the chosen print target. Problems that depend on the
 * file's contents raise AppError instead of returning a usage code.
 */
#include "PrintVerb.h"

#include "VerbOptions.h"

#include "base/TLocalizer.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"
#include "print/TEtikettPrinter.h"
#include "print/TPrintTarget.h"

#include <QFileInfo>
#include <optional>

namespace cli {

namespace {

// The largest count of labels or sheets a command may ask for.
constexpr int kMaxCount = 1000000;

// "1,3,5" into numbers from 1 to max; nothing when the text is not such a list.
std::optional<std::vector<int>> NumberList(const QString& text, int max) {
    std::vector<int> numbers;
    // Every comma-separated part must be a whole number from 1 to max, or the whole list is
    // rejected. An empty text or an empty part, as in "1,,3", fails toInt. Repeats such as "2,2"
    // are kept.
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > max) return std::nullopt;
        numbers.push_back(n);
    }
    return numbers;
}

} // namespace

int Print(VerbOptions& options) {
    const QCommandLineOption output = OutputOption(QStringLiteral("OUT.pdf"), QStringLiteral("The PDF file to write."));
    const QCommandLineOption printer(QStringLiteral("printer"), QStringLiteral("The printer to print on."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption designs(QStringLiteral("designs"),
                                     QStringLiteral("The designs to print, counted from 1 (default all)."),
                                     QStringLiteral("1,3"));
    const QCommandLineOption start(QStringLiteral("start"),
                                   QStringLiteral("The first label of the first sheet; the labels before it are "
                                                  "missing (default 1)."),
                                   QStringLiteral("N"));
    const QCommandLineOption labels(QStringLiteral("labels"),
                                    QStringLiteral("Print N labels of every design (default 1)."), QStringLiteral("N"));
    const QCommandLineOption sheets(QStringLiteral("sheets"), QStringLiteral("Fill N sheets."), QStringLiteral("N"));
    // Because of the default "together", Value(order) returns "together" when --order is not
    // given, and the check below still holds.
    const QCommandLineOption order(QStringLiteral("order"),
                                   QStringLiteral("together: the labels of one design one after the other "
                                                  "(default); alternate: the designs take turns."),
                                   QStringLiteral("together|alternate"), QStringLiteral("together"));
    // The default "1" makes Value(copies) parse even when --copies is absent.
    const QCommandLineOption copies(QStringLiteral("copies"),
                                    QStringLiteral("Copies of sheets with one label, 1 to 1000 (default 1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption missing(QStringLiteral("missing"),
                                     QStringLiteral("Labels already used on the first sheet, counted from 1."),
                                     QStringLiteral("1,2,5"));
    const QCommandLineOption offsetX(QStringLiteral("offset-x"),
                                     QStringLiteral("Move the print right by MM (default: the printer calibration)."),
                                     QStringLiteral("MM"));
    const QCommandLineOption offsetY(QStringLiteral("offset-y"),
                                     QStringLiteral("Move the print down by MM (default: the printer calibration)."),
                                     QStringLiteral("MM"));
    const QCommandLineOption selectedOnly(QStringLiteral("selected-only"),
                                          QStringLiteral("Only the figures selected in the file."));
    options.AddPositional(QStringLiteral("FILE.lab"), QStringLiteral("The label file."));
    options.Add(
        {output, printer, designs, start, labels, sheets, order, copies, missing, offsetX, offsetY, selectedOnly});
    // Parse must come after every Add and AddPositional call. It returns a code when help was
    // printed or the arguments did not parse.
    if (const auto done = options.Parse()) return *done;

    const QStringList files = options.Positional();
    if (files.size() != 1) return options.UsageError(QStringLiteral("print takes one label file"));
    const QString out = options.Value(output);
    if (options.IsSet(output) && options.IsSet(printer))
        return options.UsageError(QStringLiteral("print takes either -o OUT.pdf or --printer NAME"));
    // The suffix test ignores case, so "Out.PDF" passes and "out" or "out.txt" is refused.
    if (options.IsSet(output) && QFileInfo(out).suffix().toLower() != u"pdf")
        return options.UsageError(QStringLiteral("print writes PDF files only: %1").arg(out));
    if (options.IsSet(labels) && options.IsSet(sheets))
        return options.UsageError(QStringLiteral("print takes either --labels N or --sheets N"));
    const QString orderText = options.Value(order);
    if (orderText != u"together" && orderText != u"alternate")
        return options.UsageError(QStringLiteral("--order takes together or alternate"));
    // --labels and --sheets exclude each other, so at most one of the next two lines replaces the
    // default of 1. A bad number leaves count empty.
    std::optional<int> count = 1;
    if (options.IsSet(labels)) count = WholeNumber(options.Value(labels), 1, kMaxCount);
    if (options.IsSet(sheets)) count = WholeNumber(options.Value(sheets), 1, kMaxCount);
    if (!count) return options.UsageError(QStringLiteral("--labels and --sheets take a number from 1 to 1000000"));
    const std::optional<int> copyCount = WholeNumber(options.Value(copies), 1, 1000);
    if (!copyCount) return options.UsageError(QStringLiteral("--copies takes a number from 1 to 1000"));
    std::optional<double> dx, dy;
    // Each pair links an offset option to the optional that receives its value. An option left out
    // leaves its optional empty.
    for (const auto& [option, value] : {std::pair{&offsetX, &dx}, std::pair{&offsetY, &dy}}) {
        if (!options.IsSet(*option)) continue;
        bool ok = false;
        const double mm = options.Value(*option).toDouble(&ok);
        // The range test is negated rather than written as two comparisons. This way a value that
        // parses to NaN also fails, because every comparison with NaN is false.
        if (!ok || !(mm >= -100 && mm <= 100))
            return options.UsageError(
                QStringLiteral("--%1 takes millimetres from -100 to 100").arg(option->names()[0]));
        *value = mm;
    }
    // This is checked before the file is loaded, so an empty --designs returns the usage code
    // instead of raising AppError.
    if (options.IsSet(designs) && options.Value(designs).isEmpty())
        return options.UsageError(QStringLiteral("--designs takes design numbers such as 1,3"));

    TLabelDocument document;
    // The file is loaded before --designs and --missing are checked, because their limits come
    // from the document's design count and its sheet's cell count.
    TEtikettFiler(document).LoadFromFile(files[0]);
    const TEtikett& sheet = document.Sheet();
    const long long cells = sheet.CellCount();

    std::vector<int> chosen;
    if (options.IsSet(designs)) {
        // The numbers are one-based on the command line and stored zero-based. With 3 designs,
        // "1,3" gives chosen {0, 2}, and "4" raises AppError. When --designs is absent, chosen
        // stays empty.
        const auto list = NumberList(options.Value(designs), document.DesignCount());
        if (!list)
            throw AppError(
                QStringLiteral("--designs: the file has %1 designs, numbered from 1.").arg(document.DesignCount()));
        for (int n : *list)
            chosen.push_back(n - 1);
    }
    QString mask = StartMask(cells, options.IsSet(start) ? std::optional(options.Value(start)) : std::nullopt);
    if (options.IsSet(missing)) {
        // The mask holds one character per cell. Example: 10 cells, --start 3 and --missing 5 give
        // "0011111111" and then "0011011111". A non-empty mask has exactly cells characters and n
        // is at most cells, so mask[n - 1] stays in range. An empty mask, which has no countable
        // cells, is rejected.
        const auto list = NumberList(options.Value(missing), int(std::max<long long>(cells, 1)));
        if (!list || mask.isEmpty())
            throw AppError(QStringLiteral("--missing: the sheet has labels 1 to %1.").arg(cells));
        for (int n : *list)
            mask[n - 1] = u'0';
    }

    // Without -o the printer name is passed as given, because -o and --printer were checked to
    // exclude each other.
    std::unique_ptr<TPrintTarget> target =
        CreatePrintTarget(options.IsSet(output) ? TPrintDestination::ToPdfFile(out)
                                                : TPrintDestination::ToPrinter(options.Value(printer)));

    TEtikettPrinter labelPrinter(document, *target);
    // When only one offset is given, the other keeps the printer's current offset, so one axis can
    // be moved without overriding the other.
    if (dx || dy)
        labelPrinter.SetPrintOffsets(dx.value_or(labelPrinter.PrintOffsetX()),
                                     dy.value_or(labelPrinter.PrintOffsetY()));
    labelPrinter.SetSelectedOnly(options.IsSet(selectedOnly));
    labelPrinter.SetDesigns(chosen);
    TSheetPrintChoices& sheetChoices = labelPrinter.SheetChoices();
    // The same zero-based indexes go to the printer and to its sheet choices.
    sheetChoices.Designs = chosen;
    // With --sheets, Count counts sheets to fill. Otherwise it counts labels per design.
    sheetChoices.BySheets = options.IsSet(sheets);
    sheetChoices.Count = *count;
    sheetChoices.PresentMask = mask;
    sheetChoices.KeepTogether = orderText == u"together";
    // Both the page choices and the area choices get the copy count.
    labelPrinter.PageChoices().Copies = *copyCount;
    labelPrinter.AreaChoices().Copies = *copyCount;
    if (options.IsSet(selectedOnly)) {
        labelPrinter.PageChoices().PrintRange = TPagePrintChoices::Selection;
        labelPrinter.AreaChoices().PrintRange = TAreaPrintChoices::Selection;
    }
    // When the chosen designs and options leave nothing to print, this becomes an error with a
    // localized message instead of a silent success.
    if (labelPrinter.Print() == TEtikettPrinter::Outcome::NothingToPrint)
        throw AppError(LocText(QStringLiteral("IDS_NOLABELTOPRINT")));
    return kOk;
}

} // namespace cli
