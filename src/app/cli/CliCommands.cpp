#include "CliCommands.h"

#include "platform/BoundedFileRead.h"
#include "base/TLocalizer.h"
#include "document/DesignRenderer.h"
#include "document/DocumentJson.h"
#include "document/LabelThumbnail.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

namespace cli {

namespace {

void PrintError(const AppError& e) {
    std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
    if (!e.detail().isEmpty()) std::fprintf(stderr, "(%s)\n", e.detail().toLocal8Bit().constData());
}

// Splits arguments into positional ones, "-o FILE" and the named options that take a value.
struct Parsed {
    QStringList positional;
    QString output;
    QHash<QString, QString> options;
    bool ok = true;
    QString problem;
};

Parsed Parse(const QStringList& args, bool takesOutput, const QStringList& valueOptions = {}) {
    Parsed p;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool isOutput = takesOutput && (a == u"-o" || a == u"--output");
        if (isOutput || valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                p.ok = false;
                p.problem = QStringLiteral("%1 needs a value").arg(a);
                return p;
            }
            if (isOutput)
                p.output = args[++i];
            else
                p.options[a] = args[++i];
        } else if (a.startsWith(u'-') && a.size() > 1) {
            p.ok = false;
            p.problem = QStringLiteral("unknown option %1").arg(a);
            return p;
        } else {
            p.positional << a;
        }
    }
    return p;
}

} // namespace

int Usage(const QString& problem) {
    if (!problem.isEmpty()) std::fprintf(stderr, "kartello-cli: %s\n", problem.toLocal8Bit().constData());
    std::fprintf(stderr, "usage: kartello-cli info FILE.lab\n"
                         "       kartello-cli resave IN.lab -o OUT.lab\n"
                         "       kartello-cli render FILE.lab [--design N] [--dpi D] -o OUT.png|OUT.pdf|OUT.svg\n"
                         "       kartello-cli thumbnail FILE.lab [--size PX] -o OUT.png\n");
    return kUsage;
}

int Info(const QStringList& args) {
    const Parsed p = Parse(args, false);
    if (!p.ok || p.positional.size() != 1) return Usage(p.ok ? QStringLiteral("info takes one label file") : p.problem);
    try {
        TLabelDocument document;
        TEtikettFiler filer(document);
        filer.LoadFromFile(p.positional[0]);
        const QJsonObject json = DescribeDocument(document, filer.LoadedOldFormat(), filer.LoadedVersion());
        const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return kOk;
    } catch (const AppError& e) {
        PrintError(e);
        return kBadInput;
    }
}

int Resave(const QStringList& args) {
    const Parsed p = Parse(args, true);
    if (!p.ok || p.positional.size() != 1 || p.output.isEmpty())
        return Usage(p.ok ? QStringLiteral("resave takes one label file and -o OUT.lab") : p.problem);
    try {
        TLabelDocument document;
        TEtikettFiler(document).LoadFromFile(p.positional[0]);
        TEtikettFiler(document).SaveToFile(p.output);
        return kOk;
    } catch (const AppError& e) {
        PrintError(e);
        return kBadInput;
    }
}

int Render(const QStringList& args) {
    const Parsed p = Parse(args, true, {QStringLiteral("--design"), QStringLiteral("--dpi")});
    if (!p.ok || p.positional.size() != 1 || p.output.isEmpty())
        return Usage(p.ok ? QStringLiteral("render takes one label file and -o OUT") : p.problem);
    bool designOk = true, dpiOk = true;
    const int design = p.options.value(QStringLiteral("--design"), QStringLiteral("1")).toInt(&designOk);
    const double dpi = p.options.value(QStringLiteral("--dpi"), QStringLiteral("96")).toDouble(&dpiOk);
    if (!designOk || design < 1) return Usage(QStringLiteral("--design takes a design number from 1"));
    if (!dpiOk || !(dpi >= 10 && dpi <= 2400)) return Usage(QStringLiteral("--dpi takes a resolution from 10 to 2400"));
    try {
        TLabelDocument document;
        TEtikettFiler(document).LoadFromFile(p.positional[0]);
        RenderDesignToFile(document, design - 1, dpi, p.output);
        return kOk;
    } catch (const AppError& e) {
        PrintError(e);
        return kBadInput;
    }
}

int Thumbnail(const QStringList& args) {
    const Parsed p = Parse(args, true, {QStringLiteral("--size")});
    if (!p.ok || p.positional.size() != 1 || p.output.isEmpty())
        return Usage(p.ok ? QStringLiteral("thumbnail takes one label file and -o OUT.png") : p.problem);
    bool sizeOk = true;
    const int size = p.options.value(QStringLiteral("--size"), QStringLiteral("256")).toInt(&sizeOk);
    if (!sizeOk || size < 16 || size > 4096) return Usage(QStringLiteral("--size takes a size from 16 to 4096 pixels"));
    const QString& input = p.positional[0];
    try {
        if (QFileInfo(p.output).suffix().toLower() != u"png")
            throw AppError(QStringLiteral("Unknown picture type: %1 (use .png)").arg(p.output));
        // The reader narrows one side of the square to the label's shape.
        QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
        if (!RenderLabelFileThumbnail(bitmap, input)) {
            // The reader says nothing of why; tell a file that cannot be read from one of another kind.
            QByteArray probe;
            if (ReadFileBounded(input, kMaxLabelFileSize, &probe) != FileReadResult::Ok)
                throw AppError(LocFormat(QStringLiteral("IDS_CANNOTREADFILE"), {input}));
            throw AppError(LocText(QStringLiteral("IDS_INVALIDFILE")));
        }
        QSaveFile file(p.output);
        if (!file.open(QIODevice::WriteOnly) || !bitmap.save(&file, "PNG") || !file.commit())
            throw AppError(LocFormat(QStringLiteral("IDS_CANNOTSAVEFILE"), {p.output}), file.errorString());
        return kOk;
    } catch (const AppError& e) {
        PrintError(e);
        return kBadInput;
    }
}

} // namespace cli
