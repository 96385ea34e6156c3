// Barcodes in bulk: encoding and laying out EAN-13 and Code 128 symbols in memory, and writing one
// SVG file per symbol at 600 dpi, the way the command-line tool writes it. The values come from the
// files named by KARTELLO_BARCODE_EAN13 and KARTELLO_BARCODE_CODE128 (one value a line), else
// 100,000 generated ones. bench/barcode_vs_zint.sh runs this side by side with zint's batch mode.
#include "barcode/BarcodePicture.h"
#include "barcode/TQDBarcode.h"
#include "platform/TPainterCanvas.h"
#include "render/TScaleCanvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kCount = 100000;

// Reads one value per non-blank line, trimmed, from the file named by `variable`; once that
// variable is set, the generated values are never used. Otherwise it generates kCount values:
// EAN-13 gets "4006381" plus i padded to five digits (i = 42 gives "400638100042"), and Code 128
// gets i × 7919 padded to nine digits (i = 3 gives "KL-000023757-A").
QStringList Values(const char* variable, bool ean) {
    QStringList values;
    const QByteArray path = qgetenv(variable);
    if (!path.isEmpty()) {
        QFile file(QString::fromLocal8Bit(path));
        // If the file cannot be opened, the list comes back empty, and the benchmarks then process
        // zero items.
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty()) values << QString::fromLatin1(line.trimmed());
        return values;
    }
    for (int i = 0; i < kCount; ++i)
        values << (ean ? QStringLiteral("4006381%1").arg(i, 5, 10, QLatin1Char('0'))
                       : QStringLiteral("KL-%1-A").arg(i * 7919, 9, 10, QLatin1Char('0')));
    return values;
}

const QStringList& Ean13Values() {
    // Built on the first call and kept, so the layout and SVG benchmarks of one symbology share
    // the same values and read the file once.
    static const QStringList values = Values("KARTELLO_BARCODE_EAN13", true);
    return values;
}

const QStringList& Code128Values() {
    static const QStringList values = Values("KARTELLO_BARCODE_CODE128", false);
    return values;
}

void Setup(TQDBarcode& engine, uint8_t type) {
    engine.SetPrinterDpi(600);
    engine.SetBarcodeType(type);
    engine.SetWidth(0);
    engine.SetHeight(15);
}

// Text, validation, encodation, unit and layout with the outline: what every paint starts with.
void EncodeAndLayOut(benchmark::State& state, uint8_t type, const QStringList& values) {
    // A 1×1 image with caps claiming 600 dpi gives a paint target without rendering pixels. The
    // zoom of 600 / screen dpi (6.25 at 96 dpi) lays symbols out at printer resolution.
    QImage probe(1, 1, QImage::Format_RGB32);
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = 600;
    caps.Size = probe.size();
    TPainterCanvas target(&probe, caps);
    TScaleCanvas canvas(&target);
    canvas.Init(TCustomScaler::InitScreen);
    canvas.SetZoom(float(600.0 / TCustomScaler::ScreenDpiY()));
    TQDBarcode engine;
    Setup(engine, type);
    int64_t width = 0;
    for (auto _ : state)
        for (const QString& value : values) {
            engine.SetText(value);
            width += engine.GetBounds(canvas).Width();
        }
    // The summed widths keep the layout work from being optimized away.
    benchmark::DoNotOptimize(width);
    state.SetItemsProcessed(state.iterations() * values.size());
}

void WriteSvgFiles(benchmark::State& state, uint8_t type, const QStringList& values) {
    QTemporaryDir dir;
    TQDBarcode engine;
    Setup(engine, type);
    const QByteArray folder = QFile::encodeName(dir.path());
    // The folder prefix stays in place and only the 16-byte tail is rewritten per file.
    // "/00001.svg" takes 10 characters plus the terminator.
    QByteArray name = folder + QByteArray(16, '\0');
    for (auto _ : state) {
        TBarcodeSvgWriter writer(600);
        int n = 0;
        for (const QString& value : values) {
            engine.SetText(value);
            const QByteArray svg = writer.Picture(engine);
            // Plain stdio, as zint writes its files.
            std::snprintf(name.data() + folder.size(), 16, "/%05d.svg", ++n);
            std::FILE* file = std::fopen(name.data(), "wb");
            const bool written =
                file && std::fwrite(svg.constData(), 1, size_t(svg.size()), file) == size_t(svg.size());
            // Closing happens before `written` is tested, so an opened file is closed even after a
            // short write.
            if (!file || std::fclose(file) != 0 || !written) {
                state.SkipWithError("cannot write the SVG files");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

void BM_EncodeLayout_EAN13(benchmark::State& state) {
    EncodeAndLayOut(state, 1, Ean13Values());
}
void BM_EncodeLayout_Code128(benchmark::State& state) {
    EncodeAndLayOut(state, 5, Code128Values());
}
void BM_WriteSvg_EAN13(benchmark::State& state) {
    WriteSvgFiles(state, 1, Ean13Values());
}
void BM_WriteSvg_Code128(benchmark::State& state) {
    WriteSvgFiles(state, 5, Code128Values());
}

BENCHMARK(BM_EncodeLayout_EAN13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLayout_Code128)->Unit(benchmark::kMillisecond);
// A single real-time iteration: the work is mostly file I/O, whose waiting CPU time would not
// count.
BENCHMARK(BM_WriteSvg_EAN13)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_WriteSvg_Code128)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Keeps a platform already chosen in the environment, else runs Qt offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
