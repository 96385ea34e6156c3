// Loading and saving label files: the value stream and the record framing, measured on a file of
// many designs and records. Loading also runs against its floor (`_TagWalk`): the same bytes
// walked by a plain loop that checks every tag and takes every value but builds nothing; the run
// ends with the ratio of the two.
#include "RatioReporter.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TFigure.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kDesigns = 100, kRecords = 1000;

// A file with 100 designs of 1,000 records each (empty records carry the common figure fields),
// and where its designs start.
struct File {
    QByteArray bytes;
    qsizetype designsStart;
};

File MakeFile() {
    TLabelDocument document;
    QByteArray bytes = TEtikettFiler(document).SaveToBytes();
    TFigureStream body;
    body.WriteLongint(kDesigns);
    for (int d = 0; d < kDesigns; ++d) {
        body.WriteBlockByte(1);
        body.WriteString(QStringLiteral("Design %1").arg(d + 1));
        for (int f = 0; f < kRecords; ++f) {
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
    return {bytes.left(header.Position()) + body.Data(), header.Position()};
}

template <typename T> T Take(const char*& p, const char* end) {
    T value;
    if (end - p < qsizetype(sizeof value)) throw std::runtime_error("truncated");
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

void ExpectTag(const char*& p, const char* end, uint8_t tag) {
    if (Take<uint8_t>(p, end) != tag) throw std::runtime_error("wrong tag");
}

// The floor of parsing: from the design count on, every tag checked and every value taken, in a
// loop that knows the file's layout and builds nothing.
double WalkTags(const File& file) {
    const char* p = file.bytes.constData() + file.designsStart;
    const char* const end = file.bytes.constData() + file.bytes.size();
    double sum = 0;
    ExpectTag(p, end, TValueStream::TagLongint);
    const int32_t designs = Take<int32_t>(p, end);
    for (int32_t d = 0; d < designs; ++d) {
        Take<uint8_t>(p, end); // block byte
        ExpectTag(p, end, TValueStream::TagString);
        const int32_t length = Take<int32_t>(p, end);
        if (length < 0 || end - p < length) throw std::runtime_error("bad name");
        p += length;
        while (Take<uint8_t>(p, end) != TFigureStream::BlockEnd)
            for (int v = 0; v < 7; ++v) {
                ExpectTag(p, end, TValueStream::TagDouble);
                sum += Take<double>(p, end);
            }
    }
    return sum;
}

void BM_LoadRecords(benchmark::State& state) {
    const File file = MakeFile();
    for (auto _ : state) {
        TLabelDocument document;
        TEtikettFiler(document).LoadFromBytes(file.bytes);
        benchmark::DoNotOptimize(document.DesignCount());
    }
    state.counters["records/s"] =
        benchmark::Counter(double(kDesigns * kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

void BM_LoadRecords_TagWalk(benchmark::State& state) {
    const File file = MakeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkTags(file));
    state.counters["records/s"] =
        benchmark::Counter(double(kDesigns * kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadRecords_TagWalk)->Unit(benchmark::kMillisecond);

void BM_SaveRecords(benchmark::State& state) {
    TLabelDocument document;
    for (int d = 0; d < kDesigns; ++d) {
        TEinzelEtikett& design = d == 0 ? document.Design(0) : document.AddDesign(QStringLiteral("Design %1").arg(d));
        for (int f = 0; f < kRecords; ++f) {
            auto figure = std::make_unique<TFigure>(&document);
            figure->SetCenterX(f);
            figure->SetWidth(10);
            design.AddFigure(std::move(figure));
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TEtikettFiler(document).SaveToBytes().size());
    state.counters["records/s"] =
        benchmark::Counter(double(kDesigns * kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(argc, argv, "_TagWalk", "plain tag walk");
}
