// The analytics queue's flush and the spending ladder's rule.
//   bench_analytics --benchmark_filter=Flush        (goal: 100 two-parameter events, journal included,
//                                                    within 1 ms)
//   bench_analytics --benchmark_filter=GetSegment   (goal: a ladder of 20 segments within 5 us)
// The peer writes the same 100 journal lines straight to a file: what the journal costs beyond the
// bytes it writes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "App/Core/Segmentation/PaymentSegmentation.h"
#include "Common/Analytics/AnalyticsQueue.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/StandIn.h"

namespace {

// Log output to stderr is off so that console writes don't enter the timings; files go to the
// caller's directory.
Engine::ApplicationOptions Quiet(const std::string& data) {
    Engine::ApplicationOptions options;
    options.dataPath = data;
    options.logToStderr = false;
    return options;
}

// The queue is filled again with 100 events while the timer is paused, so only Flush is measured.
void FlushHundredEvents(benchmark::State& state) {
    // Declared before the app, so the directory is removed only after the app is gone.
    Testing::TempDir data("digsite-bench-analytics");
    Engine::Application app(Quiet(data.path()));
    Common::Analytics::AnalyticsQueue queue;
    Common::Analytics::UserPropertiesController properties;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) {
            queue.PushEvent("upgrade", {{"instrument", std::string("shovel")}, {"level", int32_t{i}}});
        }
        state.ResumeTiming();
        queue.Flush(&properties);
    }
    // Counts events, not flushes, so the rate compares directly with the peer's lines per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(FlushHundredEvents)->Unit(benchmark::kMicrosecond);

// Building and dumping the JSON is timed here as well, not just the writing.
void PeerWriteHundredLines(benchmark::State& state) {
    Testing::TempDir data("digsite-bench-analytics-peer");
    std::FILE* file = std::fopen((data.path() + "/peer.jsonl").c_str(), "ab");
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const nlohmann::ordered_json line = {{"sdk", "ProductAnalyticsSdk"},
                                                 {"call", "LogEvent"},
                                                 {"frame", 1},
                                                 {"event", "upgrade"},
                                                 {"parameters", {{"instrument", "shovel"}, {"level", i}}}};
            const std::string text = line.dump() + '\n';
            std::fwrite(text.data(), 1, text.size(), file);
        }
        // One flush per 100 lines hands the buffered bytes to the system; it doesn't force them
        // onto the disk.
        std::fflush(file);
    }
    std::fclose(file);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(PeerWriteHundredLines)->Unit(benchmark::kMicrosecond);

// The rungs fall from 190 for "rung0" to 10 for "rung18", and "max" has no conditions. Spending of
// 95 lies between "rung9" at 100 and "rung10" at 90, so the figures meet the conditions only from
// the middle of the ladder on.
void GetSegmentOfTwenty(benchmark::State& state) {
    Core::Segmentation::PaymentSegmentationDto ladder;
    for (int i = 0; i < 19; ++i) {
        ladder.segments.push_back({"rung" + std::to_string(i), {{"all_spent", 10.0 * (19 - i)}, {"one_time_buy", 1.0}}});
    }
    ladder.segments.push_back({"max", {}});
    const Core::Segmentation::SegmentFigures figures = {{"one_time_buy", 5.0}, {"all_spent", 95.0}};
    for (auto _ : state) {
        // Keeps the compiler from dropping a call whose result nobody uses.
        benchmark::DoNotOptimize(Core::Segmentation::PaymentSegmentation().GetSegment(ladder, figures));
    }
}
BENCHMARK(GetSegmentOfTwenty)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
