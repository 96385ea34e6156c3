// The verbs of kartello-cli: one handler each, and at the end the table that names them.

#include "CliVerb.h"
#include "MergeVerb.h"
#include "PrintVerb.h"
#include "VerbOptions.h"

#include "barcode/BarcodePicture.h"
#include "barcode/Symbology.h"
#include "barcode/TQDBarcode.h"
#include "base/TLocalizer.h"
#include "document/DesignRenderer.h"
#include "document/DocumentJson.h"
#include "document/LabelThumbnail.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "platform/AtomicFileWrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonDocument>
#include <cstdio>

namespace cli {

namespace {

// Shared by Info, Render and Thumbnail so their help names the positional the same way; it only
// declares it, and each verb checks the count itself.
void AddLabelFile(VerbOptions& options) {
    options.AddPositional(QStringLiteral("FILE.lab"), QStringLiteral("The label file."));
}

// Every verb starts the same way: declare options, then Parse. A set result means parsing already
// settled the run (help shown or bad option), and the verb returns that code without loading
// anything.
int Info(VerbOptions& options) {
    AddLabelFile(options);
    if (const auto done = options.Parse()) return *done;
    const QStringList files = options.Positional();
    // Zero files or two files both end here, before any file is opened.
    if (files.size() != 1) return options.UsageError(QStringLiteral("info takes one label file"));
    TLabelDocument document;
    TEtikettFiler filer(document);
    // An AppError thrown while loading travels up to RunCli, which prints it and exits with
    // kBadInput.
    filer.LoadFromFile(files[0]);
    // The filer is kept in a named variable, unlike in Resave, because the format flag and version
    // it recorded while loading are read back here.
    const QJsonObject json = DescribeDocument(document, filer.LoadedOldFormat(), filer.LoadedVersion());
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
    // toJson gives UTF-8, written as raw bytes without going through the local 8-bit conversion
    // that WriteText uses.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return kOk;
}

// Two separate filer temporaries are used; only the document carries the loaded content from the
// load to the save.
int Resave(VerbOptions& options) {
    const QCommandLineOption output = OutputOption(QStringLiteral("OUT.lab"), QStringLiteral("The file to write."));
    options.AddPositional(QStringLiteral("IN.lab"), QStringLiteral("The label file to load."));
    options.Add({output});
    if (const auto done = options.Parse()) return *done;
    const QStringList files = options.Positional();
    const QString out = options.Value(output);
    // A missing input and a missing -o give the same message.
    if (files.size() != 1 || out.isEmpty())
        return options.UsageError(QStringLiteral("resave takes one label file and -o OUT.lab"));
    TLabelDocument document;
    TEtikettFiler(document).LoadFromFile(files[0]);
    TEtikettFiler(document).SaveToFile(out);
    return kOk;
}

int Render(VerbOptions& options) {
    const QCommandLineOption output =
        OutputOption(QStringLiteral("OUT"), QStringLiteral("The picture to write: .png, .pdf or .svg."));
    const QCommandLineOption designOption(QStringLiteral("design"),
                                          QStringLiteral("The design to draw, counted from 1 (default 1)."),
                                          QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"),
                                       QStringLiteral("Resolution in dots per inch, 10 to 2400 (default 96)."),
                                       QStringLiteral("D"), QStringLiteral("96"));
    AddLabelFile(options);
    options.Add({designOption, dpiOption, output});
    if (const auto done = options.Parse()) return *done;
    const QStringList files = options.Positional();
    const QString out = options.Value(output);
    if (files.size() != 1 || out.isEmpty())
        return options.UsageError(QStringLiteral("render takes one label file and -o OUT"));
    bool designOk = true, dpiOk = true;
    // A non-numeric text such as "two" sets designOk to false; the number counts from 1 here and
    // is passed on as design - 1.
    const int design = options.Value(designOption).toInt(&designOk);
    const double dpi = options.Value(dpiOption).toDouble(&dpiOk);
    if (!designOk || design < 1) return options.UsageError(QStringLiteral("--design takes a design number from 1"));
    // Written negated so that a NaN, for which both comparisons are false, is refused as well.
    if (!dpiOk || !(dpi >= 10 && dpi <= 2400))
        return options.UsageError(QStringLiteral("--dpi takes a resolution from 10 to 2400"));
    TLabelDocument document;
    TEtikettFiler(document).LoadFromFile(files[0]);
    RenderDesignToFile(document, design - 1, dpi, out);
    return kOk;
}

// Draws the file the way the browser thumbnail reader does and writes a PNG.
int Thumbnail(VerbOptions& options) {
    const QCommandLineOption output = OutputOption(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("The longer side in pixels, 16 to 4096 (default 256)."),
                                        QStringLiteral("PX"), QStringLiteral("256"));
    AddLabelFile(options);
    options.Add({sizeOption, output});
    if (const auto done = options.Parse()) return *done;
    const QStringList files = options.Positional();
    const QString out = options.Value(output);
    if (files.size() != 1 || out.isEmpty())
        return options.UsageError(QStringLiteral("thumbnail takes one label file and -o OUT.png"));
    bool sizeOk = true;
    const int size = options.Value(sizeOption).toInt(&sizeOk);
    // "8" and "5000" are both refused; the value becomes both sides of the square bitmap.
    if (!sizeOk || size < 16 || size > 4096)
        return options.UsageError(QStringLiteral("--size takes a size from 16 to 4096 pixels"));
    const QString& input = files[0];
    // The suffix is compared case-insensitively, so OUT.PNG passes; unlike the option errors, this
    // is an AppError and gives exit code 1, not 2.
    if (QFileInfo(out).suffix().toLower() != u"png")
        throw AppError(QStringLiteral("Unknown picture type: %1 (use .png)").arg(out));
    // The reader narrows one side of the square to the label's shape.
    QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
    // ReadLabelFile supplies the raw bytes, and a false result from the reader means it refused
    // them.
    if (!RenderLabelThumbnail(bitmap, TEtikettFiler::ReadLabelFile(input)))
        throw AppError(LocText(QStringLiteral("IDS_INVALIDFILE")));
    // The PNG is encoded in memory first so that WriteFileAtomic receives the whole content in one
    // call.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    bitmap.save(&png, "PNG");
    QString reason;
    // On failure, reason is filled in and shown by PrintError as the parenthesised detail line.
    if (!WriteFileAtomic(out, png.data(), &reason))
        throw AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE"), {out}), reason);
    return kOk;
}

// Encodes one symbol with TQDBarcode and writes it either as a picture or as a 1/0 module line on
// standard output.
int Barcode(VerbOptions& options) {
    const QCommandLineOption output =
        OutputOption(QStringLiteral("OUT"), QStringLiteral("The picture to write: .svg or .png."));
    const QCommandLineOption addOnOption(QStringLiteral("addon"),
                                         QStringLiteral("A 2- or 5-digit add-on (EAN and UPC types)."),
                                         QStringLiteral("DIGITS"));
    const QCommandLineOption noCheckOption(QStringLiteral("no-check"),
                                           QStringLiteral("No optional check character (types where it is optional)."));
    const QCommandLineOption dpiOption(
        QStringLiteral("dpi"),
        QStringLiteral("Printer and picture resolution in dots per inch, 72 to 2400 (default 600)."),
        QStringLiteral("D"), QStringLiteral("600"));
    const QCommandLineOption modulesOption(
        QStringLiteral("modules"), QStringLiteral("Print the bars as 1 and the spaces as 0, one character per unit."));
    options.AddPositional(QStringLiteral("TYPE"), QStringLiteral("One of: %1.").arg(SymbologyCliNames().join(u' ')));
    options.AddPositional(QStringLiteral("DATA"), QStringLiteral("The text to encode."));
    options.Add({addOnOption, noCheckOption, dpiOption, modulesOption, output});
    if (const auto done = options.Parse()) return *done;
    const QStringList args = options.Positional();
    const QString out = options.Value(output);
    const bool modules = options.IsSet(modulesOption);
    // Exactly one of -o and --modules must be given. Both: false == false. Neither: true == true.
    // Each of these is equal and refused. -o alone gives false == true, --modules alone gives true
    // == false, so both pass.
    if (args.size() != 2 || (out.isEmpty() == !modules))
        return options.UsageError(QStringLiteral("barcode takes a type, the data and either -o OUT or --modules"));
    // Names are matched against SymbologyCliNames, and the same list is shown when the name is
    // unknown.
    const Symbology* symbology = FindSymbologyByCliName(args[0]);
    if (!symbology)
        return options.UsageError(
            QStringLiteral("Unknown barcode type %1 (use one of: %2)").arg(args[0], SymbologyCliNames().join(u' ')));
    bool dpiOk = true;
    const int dpi = options.Value(dpiOption).toInt(&dpiOk);
    if (!dpiOk || dpi < 72 || dpi > 2400)
        return options.UsageError(QStringLiteral("--dpi takes a resolution from 72 to 2400"));
    // Computed even for --modules, where out is empty; it is only checked when a picture is
    // written.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (!modules && suffix != u"svg" && suffix != u"png")
        return options.UsageError(QStringLiteral("Unknown picture type: %1 (use .svg or .png)").arg(out));
    const QString addOn = options.Value(addOnOption);
    // IsSet rather than a non-empty value, so an explicitly empty --addon still reaches the digit
    // check and fails it.
    if (options.IsSet(addOnOption)) {
        if (!symbology->takesAddOn)
            return options.UsageError(QStringLiteral("--addon is for the EAN and UPC types only"));
        // "12" and "12345" pass; "123" fails on length and "1a" fails on a character, and once
        // false, digits stays false.
        bool digits = addOn.size() == 2 || addOn.size() == 5;
        for (QChar c : addOn)
            digits = digits && c >= u'0' && c <= u'9';
        // A malformed add-on is bad input (exit 1), while an add-on on a type without one is a
        // usage error (exit 2).
        if (!digits) throw AppError(QStringLiteral("The add-on must be 2 or 5 digits: %1").arg(addOn));
    }

    // The engine is fully configured before IsValid and Pattern are read below.
    TQDBarcode engine;
    engine.SetPrinterDpi(dpi);
    engine.SetBarcodeType(symbology->type);
    // Without --no-check, the optional check character is calculated.
    engine.SetCalcCheckDigit(!options.IsSet(noCheckOption));
    engine.SetText(args[1]);
    engine.SetAddOn(addOn);
    // The smallest unit the symbology allows at the resolution, and a height that scanners like.
    engine.SetWidth(0);
    engine.SetHeight(15);
    // Some symbologies take a text they cannot draw yet (ITF-14 with other than 13 digits).
    if (args[1].isEmpty() || !engine.IsValid() || engine.Pattern().isEmpty())
        throw AppError(QStringLiteral("%1: %2").arg(LocText(QStringLiteral("IDS_BARCODE8")), args[1]));
    // The modules path writes no file; out is empty here by the check above.
    if (modules) {
        const QByteArray line = BarcodeModules(engine).toLatin1() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        return kOk;
    }
    // suffix is "svg" or "png" at this point, as checked above.
    const QByteArray picture = BarcodePicture(engine, dpi, suffix);
    QString reason;
    if (!WriteFileAtomic(out, picture, &reason))
        throw AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE"), {out}), reason);
    return kOk;
}

// Every verb of the tool, in the order `kartello-cli --help` lists them. A new verb is one row here
// and its handler above.
constexpr CliVerb kVerbs[] = {
    {"info", "FILE.lab", "The file as JSON: format, sheet, designs, figures.", Info},
    {"resave", "IN.lab -o OUT.lab", "Load and save again (old files come back in the current format).", Resave},
    {"render", "FILE.lab [--design N] [--dpi D] -o OUT.png|OUT.pdf|OUT.svg",
     "One design's label as the view shows it: background, figures, outline.", Render},
    {"thumbnail", "FILE.lab [--size PX] -o OUT.png", "The first design as a file browser shows it.", Thumbnail},
    {"barcode", "TYPE DATA [--addon DIGITS] [--no-check] [--dpi D] -o OUT.svg|OUT.png, or --modules",
     "One barcode symbol as a picture, or its bars as 1 and 0.", Barcode},
    {"print",
     "FILE.lab (-o OUT.pdf | --printer NAME) [--designs 1,3] [--start N] [--labels N | --sheets N] "
     "[--order together|alternate] [--copies N] [--missing 1,2,5] [--offset-x MM] [--offset-y MM] [--selected-only]",
     "Print the labels onto their sheets: into a PDF file, or on a printer (the default one without -o).", Print},
    {"merge",
     "FILE.lab [-i DATA.csv|DATA.sqlite|- | --range FROM..TO[/STEP]] [--table T] [--filter EXPR] "
     "(-o OUT.pdf | --printer NAME) [--design N] [--copies N] [--start N] [--records FROM-TO]",
     "Print one design record by record from data (a mail merge); says how many records printed and which "
     "carried a barcode value its symbology refused (exit code 1).",
     Merge},
};

} // namespace

// Exposes the constexpr table that dispatch, help and --is-verb all iterate, in its listed order.
std::span<const CliVerb> Verbs() {
    return kVerbs;
}

} // namespace cli
