// Code 128 encoding and layout in memory: 100,000 different texts (article numbers, lot numbers,
// plain digit strings, words), each entered, encoded (code sets B and C, check value) and laid out
// (unit width, symbol size, outline region) as every paint, hit test and bounds query does; with
// and without the human-readable text, and the pure encoder on its own. For comparison zint encodes
// the same texts in batch mode to one SVG file each (it writes files; we lay out in memory).
#include "barcode/Code128.h"
#include "barcode/TQDBarcode.h"
#include "render/TBmpScaleCanvas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int kSymbols = 100000;

const std::vector<QString>& Texts() {
    static const std::vector<QString> texts = [] {
        std::mt19937 rng(128);
        std::uniform_int_distribution<int> digit(0, 9), letter(0, 25), kind(0, 3);
        auto digits = [&](int n) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += QChar(u'0' + digit(rng));
            return s;
        };
        auto letters = [&](int n, char16_t base) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += QChar(char16_t(base + letter(rng)));
            return s;
        };
        std::vector<QString> out;
        out.reserve(kSymbols);
        for (int i = 0; i < kSymbols; ++i) {
            switch (kind(rng)) {
            case 0:
                out.push_back(digits(12));
                break;
            case 1:
                out.push_back(QStringLiteral("LOT") + digits(6));
                break;
            case 2:
                out.push_back(letters(2, u'A') + u'-' + digits(4) + u'-' + letters(3, u'a'));
                break;
            default:
                out.push_back(letters(1, u'A') + letters(6, u'a') + u' ' + digits(3));
                break;
            }
        }
        return out;
    }();
    return texts;
}

// A 600-dpi picture canvas (a zoomed screen canvas, as label pictures are made).
struct Canvas {
    TBmpScaleCanvas bmp{16, 16};
    Canvas() {
        bmp.Init(TScaler::InitScreen);
        bmp.SetZoom(float(600 / 25.4 / bmp.PixelsPerMMX()));
    }
};

void EncodeAndLayOut(benchmark::State& state, bool showText) {
    const auto& texts = Texts();
    Canvas canvas;
    TQDBarcode b;
    b.SetPrinterDpi(600);
    b.SetBarcodeType(5);
    b.SetCenterX(40);
    b.SetCenterY(30);
    b.SetWidth(50);
    b.SetHeight(15);
    b.SetShowText(showText);
    for (auto _ : state) {
        int64_t area = 0;
        for (const QString& text : texts) {
            b.SetText(text);
            const TRect r = b.GetBounds(canvas.bmp);
            area += int64_t(r.Width()) * r.Height();
        }
        benchmark::DoNotOptimize(area);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Code128EncodeAndLayout(benchmark::State& state) {
    EncodeAndLayOut(state, false);
}
BENCHMARK(BM_Code128EncodeAndLayout)->Unit(benchmark::kMillisecond);

void BM_Code128EncodeAndLayoutWithText(benchmark::State& state) {
    EncodeAndLayOut(state, true);
}
BENCHMARK(BM_Code128EncodeAndLayoutWithText)->Unit(benchmark::kMillisecond);

void BM_Code128Encode(benchmark::State& state) {
    const auto& texts = Texts();
    for (auto _ : state) {
        qsizetype modules = 0;
        for (const QString& text : texts)
            modules += code128::Encode(text).size();
        benchmark::DoNotOptimize(modules);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Code128Encode)->Unit(benchmark::kMillisecond);

// zint -b 20 --batch over the same texts, one SVG file per symbol.
void BM_Code128ZintBatchSvg(benchmark::State& state) {
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    QTemporaryDir dir;
    if (zint.isEmpty() || !dir.isValid()) {
        state.SkipWithError("zint is not installed");
        return;
    }
    QFile input(dir.filePath(QStringLiteral("data.txt")));
    if (!input.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    for (const QString& text : Texts())
        input.write(text.toLatin1() + '\n');
    input.close();
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(zint, {QStringLiteral("-b"), QStringLiteral("20"), QStringLiteral("--batch"),
                             QStringLiteral("-i"), input.fileName(), QStringLiteral("--filetype=SVG")});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("zint failed");
            return;
        }
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Code128ZintBatchSvg)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
