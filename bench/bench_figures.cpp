// Drawing and storing designs of basic figures: a 1,000-figure design drawn to a 300-dpi bitmap,
// to PDF and to one screen-sized frame, and a file of 100,000 figures loaded and saved.
#include "document/DesignRenderer.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TEllipse.h"
#include "figures/TFigureGroup.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"
#include "render/TBmpScaleCanvas.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

namespace {

template <typename T> std::unique_ptr<T> Make(TFigureHost* host, double cx, double cy, double w, double h) {
    auto f = std::make_unique<T>(host);
    f->SetCenterX(cx);
    f->SetCenterY(cy);
    f->SetWidth(w);
    f->SetHeight(h);
    return f;
}

TFillData GradientFill(std::mt19937& rng) {
    TFillData fill;
    fill.SetKind(TFillData::KindGradient);
    fill.SetGradientType(TGradienttyp(rng() % 4));
    fill.Palette().Clear();
    fill.Palette().Add(0, rng() & 0xFFFFFF);
    fill.Palette().Add(100, rng() & 0xFFFFFF);
    fill.SetWinkel(float(rng() % 360));
    return fill;
}

// A mix as designs have it: plain and filled rectangles, gradients, ellipses, lines, small groups.
std::unique_ptr<TFigure> MixedFigure(TFigureHost* host, std::mt19937& rng, double width, double height) {
    std::uniform_real_distribution<double> x(5, width - 5), y(5, height - 5), size(2, 30);
    const int kind = int(rng() % 20);
    if (kind < 3) {
        auto line = Make<TLinie>(host, x(rng), y(rng), size(rng), size(rng));
        line->SetLineWidth(float(size(rng) / 30));
        return line;
    }
    if (kind < 10) {
        auto r = Make<TRechteck>(host, x(rng), y(rng), size(rng), size(rng));
        r->SetFillColor(rng() & 0xFFFFFF);
        r->SetAngle(double(rng() % 360));
        return r;
    }
    if (kind < 14) {
        auto r = Make<TRechteck>(host, x(rng), y(rng), size(rng), size(rng));
        r->SetFill(GradientFill(rng));
        return r;
    }
    if (kind < 19) {
        auto e = Make<TEllipse>(host, x(rng), y(rng), size(rng), size(rng));
        e->SetFillColor(rng() & 0xFFFFFF);
        e->SetAngle(double(rng() % 360));
        return e;
    }
    const double cx = x(rng), cy = y(rng);
    auto group = Make<TFigureGroup>(host, cx, cy, 20, 20);
    for (int i = 0; i < 3; ++i) {
        auto member = Make<TRechteck>(host, cx - 6 + 6 * i, cy, 5, 5);
        member->SetFillColor(rng() & 0xFFFFFF);
        group->Members().Add(std::move(member));
    }
    return group;
}

void Fill(TLabelDocument& document, int count) {
    TEtikett& sheet = document.Sheet();
    sheet.SetLabelWidth(200);
    sheet.SetLabelHeight(280);
    std::mt19937 rng(7);
    TEinzelEtikett& design = document.Design(0);
    for (int i = 0; i < count; ++i)
        design.AddFigure(MixedFigure(&document, rng, 200, 280));
}

void BM_Render1000To300DpiBitmap(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderDesignImage(document, 0, 300).width());
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000To300DpiBitmap)->Unit(benchmark::kMillisecond);

void BM_Render1000ToPdf(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("design.pdf"));
    for (auto _ : state)
        RenderDesignToFile(document, 0, 300, file);
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000ToPdf)->Unit(benchmark::kMillisecond);

// One repaint of a 1920 x 1080 view showing the whole label, as the design window draws it.
void BM_Render1000ScreenFrame(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    TBmpScaleCanvas canvas(1920, 1080);
    canvas.Init(TCustomScaler::InitScreen);
    canvas.SetZoom(float(1000.0 / (280 * canvas.PixelsPerMMY())));
    for (auto _ : state) {
        RenderDesign(document, 0, canvas);
        benchmark::DoNotOptimize(canvas.ScanLine(0));
    }
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000ScreenFrame)->Unit(benchmark::kMillisecond);

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

QByteArray HundredThousandFigureFile() {
    TLabelDocument document;
    Fill(document, 100000);
    return TEtikettFiler(document).SaveToBytes();
}

void BM_Load100000Figures(benchmark::State& state) {
    const QByteArray file = HundredThousandFigureFile();
    for (auto _ : state) {
        TLabelDocument document;
        TEtikettFiler(document).LoadFromBytes(file);
        benchmark::DoNotOptimize(document.Design(0).FigureCount());
    }
    state.counters["figures/s"] =
        benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = double(file.size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Load100000Figures)->Unit(benchmark::kMillisecond);

void BM_Save100000Figures(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(TEtikettFiler(document).SaveToBytes().size());
    state.counters["figures/s"] =
        benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Save100000Figures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
