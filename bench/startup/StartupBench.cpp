// Wall time of a headless start of the whole program until the meta scene is active.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

void BM_HeadlessStartToMetaScene(benchmark::State& state) {
    Testing::TempDir dir;
    dir.Write("script.txt", "wait-scene MetaScene 30\nquit\n");
    std::ostringstream line;
    line << DIGSITE_BINARY << " --headless --data-dir " << dir.File("data") << " --script " << dir.File("script.txt")
         << " >/dev/null 2>&1";
    const std::string command = line.str();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}
BENCHMARK(BM_HeadlessStartToMetaScene)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
