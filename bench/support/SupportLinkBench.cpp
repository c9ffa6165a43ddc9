// Composing the support mail link: the ids and device facts put together and percent-encoded.
//   bench_support --benchmark_filter=ComposeSupportLink   (goal: at most 20 us a link)
// With the device's own facts read as the game reads them (the language and model look-ups included):
//   bench_support --benchmark_filter=SupportLinkWithDeviceFacts
#include <benchmark/benchmark.h>

#include <string>

#include "Common/SupportMail/SupportController.h"

namespace {

using Common::SupportMail::SupportController;
using Common::SupportMail::SupportFacts;

void ComposeSupportLink(benchmark::State& state) {
    const SupportFacts facts{"1.4.2",
                             "Linux",
                             "English",
                             "Unknown",
                             "0f4c2a9d8e7b6c5d4e3f2a1b0c9d8e7f",
                             "Standard PC (Q35 + ICH9, 2009)"};
    const std::string userId = "7d1e0c9b8a7f6e5d4c3b2a1f0e9d8c7b";
    const std::string playerId = "P-4242+77";
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string link =
            SupportController::ComposeMailLink("support@digsite.example.org", userId, playerId, facts);
        bytes += link.size();
        benchmark::DoNotOptimize(link.data());
    }
    state.counters["link_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(ComposeSupportLink)->Unit(benchmark::kMicrosecond);

void SupportLinkWithDeviceFacts(benchmark::State& state) {
    for (auto _ : state) {
        const std::string link = SupportController::ComposeMailLink("support@digsite.example.org",
                                                                    "7d1e0c9b8a7f6e5d4c3b2a1f0e9d8c7b",
                                                                    "P-4242", SupportFacts::Current());
        benchmark::DoNotOptimize(link.data());
    }
}
BENCHMARK(SupportLinkWithDeviceFacts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
