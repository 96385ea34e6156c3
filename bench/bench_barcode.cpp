// Barcode encoding and layout in memory: 100,000 different EAN-13 codes, each entered, encoded and
// laid out (unit width, symbol size, outline region) as every paint, hit test and bounds query
// does. With the human-readable text the layout also fits the font to the symbol, which measures
// text through the canvas (a new code is measured, a repaint reuses the last fit); without it the
// layout is pure arithmetic. The target is 500,000 symbols per second for encoding plus layout.
#include "barcode/TQDBarcode.h"
#include "render/TBmpScaleCanvas.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSymbols = 100000;

const std::vector<QString>& Codes() {
    static const std::vector<QString> codes = [] {
        std::mt19937 rng(13);
        std::uniform_int_distribution<int> digit(0, 9);
        std::vector<QString> out;
        out.reserve(kSymbols);
        for (int i = 0; i < kSymbols; ++i) {
            QString s(12, u'0');
            for (QChar& c : s)
                c = QChar(u'0' + digit(rng));
            out.push_back(s);
        }
        return out;
    }();
    return codes;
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
    const auto& codes = Codes();
    Canvas canvas;
    TQDBarcode b;
    b.SetPrinterDpi(600);
    b.SetBarcodeType(1);
    b.SetCenterX(40);
    b.SetCenterY(30);
    b.SetWidth(40);
    b.SetHeight(25);
    b.SetShowText(showText);
    for (auto _ : state) {
        int64_t area = 0;
        for (const QString& code : codes) {
            b.SetText(code);
            const TRect r = b.GetBounds(canvas.bmp);
            area += int64_t(r.Width()) * r.Height();
        }
        benchmark::DoNotOptimize(area);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Ean13EncodeAndLayout(benchmark::State& state) {
    EncodeAndLayOut(state, false);
}
BENCHMARK(BM_Ean13EncodeAndLayout)->Unit(benchmark::kMillisecond);

void BM_Ean13EncodeAndLayoutWithText(benchmark::State& state) {
    EncodeAndLayOut(state, true);
}
BENCHMARK(BM_Ean13EncodeAndLayoutWithText)->Unit(benchmark::kMillisecond);

// The same 100,000 codes, each in its own engine as on a design, laid out again as a repaint does:
// the text fit of the previous layout is reused.
void BM_Ean13RelayoutWithText(benchmark::State& state) {
    const auto& codes = Codes();
    Canvas canvas;
    std::vector<std::unique_ptr<TQDBarcode>> engines;
    engines.reserve(codes.size());
    for (const QString& code : codes) {
        auto b = std::make_unique<TQDBarcode>();
        b->SetPrinterDpi(600);
        b->SetBarcodeType(1);
        b->SetCenterX(40);
        b->SetCenterY(30);
        b->SetWidth(40);
        b->SetHeight(25);
        b->SetText(code);
        b->GetBounds(canvas.bmp);
        engines.push_back(std::move(b));
    }
    for (auto _ : state) {
        int64_t area = 0;
        for (auto& b : engines) {
            const TRect r = b->GetBounds(canvas.bmp);
            area += int64_t(r.Width()) * r.Height();
        }
        benchmark::DoNotOptimize(area);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ean13RelayoutWithText)->Unit(benchmark::kMillisecond);

// Encoding alone: check digit, validation and the element-width pattern.
void BM_Ean13Encode(benchmark::State& state) {
    const auto& codes = Codes();
    TQDBarcode b;
    b.SetBarcodeType(1);
    for (auto _ : state) {
        qsizetype n = 0;
        for (const QString& code : codes) {
            b.SetText(code);
            n += b.Pattern().size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["symbols/s"] =
        benchmark::Counter(double(kSymbols) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ean13Encode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
