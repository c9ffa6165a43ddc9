// Opening a downloaded bundle: a 4 MiB archive of 200 assets (150 sprites, 50 texts) that hardly
// compresses, as pictures don't. Verifying is hashing it against its published hash; opening unpacks it
// and checks every entry. The goal is 25 ms for both together.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "TempDir.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Paths.h"

namespace {

namespace B = Testing::Bundles;
using Engine::Bundles::BundleCache;
using Engine::Bundles::Hash128;

const std::string& Archive4MiB() {
    static const std::string archive = [] {
        std::mt19937_64 random(7);
        auto noise = [&](size_t size) {
            std::string bytes(size, '\0');
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
            return bytes;
        };
        std::vector<B::Asset> assets;
        const std::string png = B::Png(64, 64);
        for (int i = 0; i < 200; ++i) {
            const bool sprite = i < 150;
            const std::string path =
                (sprite ? "sprites/s" : "texts/t") + std::to_string(i) + (sprite ? ".png" : ".json");
            assets.push_back(
                {path, sprite ? "sprite" : "text", (sprite ? png : std::string()) + noise(20900)});
        }
        return B::Make("big", assets);
    }();
    return archive;
}

void BM_VerifyAndOpen(benchmark::State& state) {
    const std::string& archive = Archive4MiB();
    const Hash128 hash = Hash128::OfArchive(archive);
    for (auto _ : state) {
        std::string why;
        auto bundle = BundleCache::OpenVerified(archive, hash, why);
        if (!bundle) {
            state.SkipWithError(why.c_str());
            break;
        }
        benchmark::DoNotOptimize(bundle);
    }
    state.counters["archive_MiB"] = static_cast<double>(archive.size()) / (1 << 20);
}
BENCHMARK(BM_VerifyAndOpen)->Unit(benchmark::kMillisecond);

// The same from the cache's file, read and checked again.
void BM_LoadFromCache(benchmark::State& state) {
    Testing::TempDir data("digsite-bench-cache");
    Engine::Paths::SetPersistentDataPath(data.path());
    const std::string& archive = Archive4MiB();
    const Hash128 hash = Hash128::OfArchive(archive);
    std::string why;
    if (!BundleCache::Store("big", hash, archive, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        auto bundle = BundleCache::Load("big", hash, why);
        benchmark::DoNotOptimize(bundle);
    }
}
BENCHMARK(BM_LoadFromCache)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
