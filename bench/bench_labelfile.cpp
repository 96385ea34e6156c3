// Loading and saving label files: the value stream and the record framing, measured on a file of
// many designs and records.
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TFigure.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// A file with 100 designs of 1,000 records each (empty records carry the common figure fields).
QByteArray MakeFile() {
    TLabelDocument document;
    QByteArray bytes = TEtikettFiler(document).SaveToBytes();
    TFigureStream body;
    body.WriteLongint(100);
    for (int d = 0; d < 100; ++d) {
        body.WriteBlockByte(1);
        body.WriteString(QStringLiteral("Design %1").arg(d + 1));
        for (int f = 0; f < 1000; ++f) {
            TFigure figure(nullptr);
            figure.SetCenterX(f);
            figure.SetWidth(10);
            figure.WriteRecord(body);
        }
        body.WriteBlockByte(0);
    }
    // Replace the design part of the empty document's file by the generated one.
    TFigureStream header(bytes);
    header.ReadRaw(9);
    header.ReadDouble();
    header.ReadBlockByte();
    TEtikett sheet;
    sheet.ReadFromFiler(header);
    return bytes.left(header.Position()) + body.Data();
}

void BM_LoadRecords(benchmark::State& state) {
    const QByteArray file = MakeFile();
    for (auto _ : state) {
        TLabelDocument document;
        TEtikettFiler(document).LoadFromBytes(file);
        benchmark::DoNotOptimize(document.DesignCount());
    }
    state.counters["records/s"] =
        benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

void BM_SaveRecords(benchmark::State& state) {
    TLabelDocument document;
    for (int d = 0; d < 100; ++d) {
        TEinzelEtikett& design = d == 0 ? document.Design(0) : document.AddDesign(QStringLiteral("Design %1").arg(d));
        for (int f = 0; f < 1000; ++f) {
            auto figure = std::make_unique<TFigure>(&document);
            figure->SetCenterX(f);
            figure->SetWidth(10);
            design.AddFigure(std::move(figure));
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TEtikettFiler(document).SaveToBytes().size());
    state.counters["records/s"] = benchmark::Counter(100000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
