#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <iomanip>
#include <map>
#include <string>
#include <vector>

// The usual table, then ours / floor for every benchmark that ran together with its twin named
// with the floor's suffix (BM_X and BM_X_PlainQPainter): CPU time, which a busy machine disturbs
// less than wall time, and the mean over repetitions when there are several. Absolute times
// differ between machines by half; the ratio to what our layers stand on says more.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string floorSuffix, std::string floorName)
        : suffix_(std::move(floorSuffix)), floorName_(std::move(floorName)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        double sum = 0;
        int count = 0;
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                return;
            }
            if (run.run_type == Run::RT_Iteration) {
                sum += run.GetAdjustedCPUTime();
                ++count;
            }
        }
        if (count > 0) times_[runs.front().run_name.function_name] = sum / count;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ours] : times_) {
            const auto floor = times_.find(name + suffix_);
            if (floor == times_.end()) continue;
            GetOutputStream() << name << ": ours / " << floorName_ << " = " << std::fixed << std::setprecision(2)
                              << ours / floor->second << "\n";
        }
    }

private:
    std::string suffix_, floorName_;
    std::map<std::string, double> times_;
};

// A benchmark program's main: offscreen Qt, the benchmarks, then the ratios to their floor.
inline int RunBenchmarksWithRatios(int argc, char** argv, std::string floorSuffix, std::string floorName) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(floorSuffix), std::move(floorName));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
