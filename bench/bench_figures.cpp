// Drawing and storing designs of basic figures: a 1,000-figure design drawn to a 300-dpi bitmap,
// to PDF and to one screen-sized frame, and a file of 100,000 figures loaded and saved.
//
// The bitmap and the frame are also drawn straight through QPainter (the `_PlainQPainter` twins):
// the same figures, each as one QPainter path in device units with its pen and fill; the floor our
// figure, scale-canvas and canvas layers stand on. The run ends with the ratio ours / plain
// QPainter for each pair, a figure that changes less than the times when the machine is busy.
#include "RatioReporter.h"
#include "common/MakeFigure.h"
#include "document/DesignRenderer.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TEllipse.h"
#include "figures/TFigureGroup.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"
#include "platform/ColorRef.h"
#include "render/TBmpScaleCanvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <sys/resource.h>

namespace {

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
        auto line = MakeFigure<TLinie>(host, x(rng), y(rng), size(rng), size(rng));
        line->SetLineWidth(float(size(rng) / 30));
        return line;
    }
    if (kind < 10) {
        auto r = MakeFigure<TRechteck>(host, x(rng), y(rng), size(rng), size(rng));
        r->SetFillColor(rng() & 0xFFFFFF);
        r->SetAngle(double(rng() % 360));
        return r;
    }
    if (kind < 14) {
        auto r = MakeFigure<TRechteck>(host, x(rng), y(rng), size(rng), size(rng));
        r->SetFill(GradientFill(rng));
        return r;
    }
    if (kind < 19) {
        auto e = MakeFigure<TEllipse>(host, x(rng), y(rng), size(rng), size(rng));
        e->SetFillColor(rng() & 0xFFFFFF);
        e->SetAngle(double(rng() % 360));
        return e;
    }
    const double cx = x(rng), cy = y(rng);
    auto group = MakeFigure<TFigureGroup>(host, cx, cy, 20, 20);
    for (int i = 0; i < 3; ++i) {
        auto member = MakeFigure<TRechteck>(host, cx - 6 + 6 * i, cy, 5, 5);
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
    RenderDesignImage(document, 0, 300); // the fills build their gradient rasters on first drawing
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderDesignImage(document, 0, 300).width());
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000To300DpiBitmap)->Unit(benchmark::kMillisecond);

// A figure of the mix as QPainter draws it: its outline in device units, its pen and its brush.
struct PlainShape {
    QPainterPath outline;
    QPen pen;
    QBrush brush;
};

// A gradient drawn once into a picture over the shape's device box, as our fills keep a raster of
// theirs; drawing it then fills the shape with that picture.
QBrush GradientPicture(const TFillData& fill, const QRect& box) {
    const double a = qDegreesToRadians(fill.Winkel());
    QLinearGradient linear(0.5 - 0.5 * std::cos(a), 0.5 - 0.5 * std::sin(a), 0.5 + 0.5 * std::cos(a),
                           0.5 + 0.5 * std::sin(a));
    QRadialGradient radial(0.5, 0.5, 0.5);
    QConicalGradient conical(0.5, 0.5, fill.Winkel());
    QGradient& gradient = fill.GradientType() == gtRadial  ? static_cast<QGradient&>(radial)
                          : fill.GradientType() == gtKegel ? static_cast<QGradient&>(conical)
                                                           : static_cast<QGradient&>(linear);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    const TGradientpalette& palette = fill.Palette();
    for (int i = 0; i < palette.Count(); ++i)
        gradient.setColorAt(std::clamp(palette.Items(i)->Position() / 100.0, 0.0, 1.0),
                            ColorFromRef(palette.Items(i)->Color()));
    QImage picture(box.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter(&picture).fillRect(picture.rect(), QBrush(gradient));
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(box.left(), box.top()));
    return brush;
}

// The figures as plain shapes on a surface with `perMM` device units to the millimetre from `origin`.
void AddPlainShapes(std::vector<PlainShape>& shapes, const TFigure& figure, double perMM, QPointF origin) {
    if (const auto* group = dynamic_cast<const TFigureGroup*>(&figure)) {
        for (int i = 0; i < group->Members().Count(); ++i)
            AddPlainShapes(shapes, *group->Members().Items(i), perMM, origin);
        return;
    }
    const auto* line = dynamic_cast<const TLinie*>(&figure);
    if (!line) return;
    QTransform toDevice = QTransform::fromTranslate(origin.x(), origin.y()).scale(perMM, perMM);
    PlainShape shape;
    shape.pen = QPen(ColorFromRef(line->PenColor()), std::max(1.0, std::round(line->PenWidth() * perMM)));
    const auto* box = dynamic_cast<const TRechteck*>(line);
    if (!box) {
        shape.outline.moveTo(line->StartPoint());
        shape.outline.lineTo(line->EndPoint());
        shape.outline = toDevice.map(shape.outline);
        shapes.push_back(shape);
        return;
    }
    const QRectF r(-figure.Width() / 2, -figure.Height() / 2, figure.Width(), figure.Height());
    if (dynamic_cast<const TEllipse*>(box))
        shape.outline.addEllipse(r);
    else
        shape.outline.addRect(r);
    toDevice.translate(figure.CenterX(), figure.CenterY()).rotate(figure.Angle());
    shape.outline = toDevice.map(shape.outline);
    const TFillData& fill = box->Fill();
    if (fill.FillKind() == TFillData::KindSolid) shape.brush = ColorFromRef(fill.Color());
    if (fill.FillKind() == TFillData::KindGradient)
        shape.brush = GradientPicture(fill, shape.outline.boundingRect().toAlignedRect());
    shapes.push_back(shape);
}

std::vector<PlainShape> PlainShapes(const TLabelDocument& document, double perMM, QPointF origin) {
    std::vector<PlainShape> shapes;
    PlainShape outline;
    outline.outline.addRect(QRectF(origin, document.Sheet().ShownLabelSize() * perMM));
    outline.pen = QPen(Qt::black, 1);
    shapes.push_back(outline);
    const TEinzelEtikett& design = document.Design(0);
    for (int i = 0; i < design.FigureCount(); ++i)
        AddPlainShapes(shapes, design.Figure(i), perMM, origin);
    return shapes;
}

void PaintPlain(QPaintDevice& device, const std::vector<PlainShape>& shapes) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::SmoothPixmapTransform); // as our canvas draws pictures
    for (const PlainShape& shape : shapes) {
        painter.setPen(shape.pen);
        painter.setBrush(shape.brush);
        painter.drawPath(shape.outline);
    }
}

void BM_Render1000To300DpiBitmap_PlainQPainter(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    const QSize size = RenderDesignImage(document, 0, 300).size();
    const std::vector<PlainShape> shapes = PlainShapes(document, 300 / 25.4, QPointF(4, 4)); // room for the shadow
    for (auto _ : state) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        PaintPlain(image, shapes);
        benchmark::DoNotOptimize(image.width());
    }
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000To300DpiBitmap_PlainQPainter)->Unit(benchmark::kMillisecond);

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
const QSize kFrame(1920, 1080);

void BM_Render1000ScreenFrame(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    TBmpScaleCanvas canvas(kFrame.width(), kFrame.height());
    canvas.Init(TCustomScaler::InitScreen);
    canvas.SetZoom(float(1000.0 / (280 * canvas.PixelsPerMMY())));
    RenderDesign(document, 0, canvas); // the fills build their gradient rasters on first drawing
    for (auto _ : state) {
        RenderDesign(document, 0, canvas);
        benchmark::DoNotOptimize(canvas.ScanLine(0));
    }
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000ScreenFrame)->Unit(benchmark::kMillisecond);

void BM_Render1000ScreenFrame_PlainQPainter(benchmark::State& state) {
    TLabelDocument document;
    Fill(document, 1000);
    const std::vector<PlainShape> shapes = PlainShapes(document, 1000.0 / 280, QPointF(0, 0));
    QImage frame(kFrame, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    for (auto _ : state) {
        PaintPlain(frame, shapes);
        benchmark::DoNotOptimize(frame.constScanLine(0));
    }
    state.counters["figures/s"] = benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render1000ScreenFrame_PlainQPainter)->Unit(benchmark::kMillisecond);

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
    return RunBenchmarksWithRatios(argc, argv, "_PlainQPainter", "plain QPainter");
}
