// Live-ops parameters: reading one (a 100-entry record, a string), the cache of 1,000 parameters, and
// parsing a 1 MiB reply with the bare parse of the same text by the JSON library as its peer.
//   bench_liveops --benchmark_filter=Get            (goals: record <= 20 us, string <= 200 ns)
//   bench_liveops --benchmark_filter=Cache          (goal: <= 5 ms each)
//   bench_liveops --benchmark_filter='Reply|Bare'   (goal: Reply / Bare <= 1.5)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/Cache/OrvanSerializer.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

namespace LiveOpsBench {
// Entry and Table mirror the JSON that Entries() builds, so a Get<Table> has a list of records to
// fill and not just one scalar.
struct Entry {
    int32_t id = 0;
    std::string en;
};
struct Table {
    std::vector<Entry> refs;
};
} // namespace LiveOpsBench

// The field names registered here and for Table are the same strings Entries() writes as JSON
// keys; rename one side and the other has to follow.
DIGSITE_TYPE(LiveOpsBench::Entry, "LiveOpsBench.Entry")
    .Module("Bench")
    .Field("id", &LiveOpsBench::Entry::id)
    .Field("en", &LiveOpsBench::Entry::en);
DIGSITE_TYPE(LiveOpsBench::Table, "LiveOpsBench.Table")
    .Module("Bench")
    .Field("refs", &LiveOpsBench::Table::refs);

namespace {

using namespace Common::OrvanLiveOps;

// Entries(2) gives {"refs":[{"id":0,"en":"$0.99"},{"id":1,"en":"$1.99"}]}.
Json Entries(int count) {
    Json refs = Json::array();
    for (int i = 0; i < count; ++i) {
        refs.push_back(Json{{"id", i}, {"en", std::string("$").append(std::to_string(i)).append(".99")}});
    }
    return Json{{"refs", refs}};
}

// `count` parameters of every kind a reply holds.
Json Parameters(int count) {
    // Starting from an object rather than a default null keeps a count of 0 an empty object.
    Json map = Json::object();
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string("param_").append(std::to_string(i));
        // The kinds repeat every four names: param_0 is "value 0", param_1 is 1000, param_2 is 1.0
        // and param_3 is a nested object. Parameters(1) therefore holds a single string.
        switch (i % 4) {
        case 0:
            map[name] = std::string("value ").append(std::to_string(i));
            break;
        case 1:
            map[name] = int64_t{i} * 1000;
            break;
        case 2:
            map[name] = i * 0.5;
            break;
        default:
            map[name] = Json{{"on", true}, {"list", {1, 2, 3}}};
            break;
        }
    }
    return map;
}

// The container is built on the first call and then shared by GetRecord and GetString. Both fetch
// it before their timed loop, so the building is not measured. It holds 22 parameters: 20 mixed
// ones, the record and the title.
OrvanLiveOpsContainer& Holding() {
    static OrvanLiveOpsContainer container = [] {
        OrvanLiveOpsContainer c;
        Json map = Parameters(20);
        map["moneyrefs"] = Entries(100);
        map["title"] = "Spring dig";
        c.SetDto(OrvanLiveOpsResponseDto("", "", map));
        return c;
    }();
    return container;
}

void GetRecord(benchmark::State& state) {
    OrvanLiveOpsContainer& container = Holding();
    for (auto _ : state) {
        auto result = container.Get<LiveOpsBench::Table>("moneyrefs");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(GetRecord);

void GetString(benchmark::State& state) {
    OrvanLiveOpsContainer& container = Holding();
    for (auto _ : state) {
        auto result = container.Get<std::string>("title");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(GetString);

struct CacheFixture {
    // Declared before path, whose initializer calls dir.File(); members are initialized in
    // declaration order.
    Testing::TempDir dir{"digsite-bench-liveops"};
    std::string path = dir.File("local_liveops_cache.json");
    LocalCacheData data;
    JsonOrvanFileSerializer files;
    CacheFixture() {
        data.SetData(Parameters(1000));
        data.SetVersion("0.1.0");
    }
};

// Filling the fixture stays outside the loop, and each pass saves to the same path.
void CacheWrite(benchmark::State& state) {
    CacheFixture fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.files.Save(fixture.data, fixture.path, "LocalCacheData"));
    }
}
BENCHMARK(CacheWrite)->Unit(benchmark::kMillisecond);

// One untimed Save comes first, so that Load has a file to read in the fixture's own directory.
void CacheRead(benchmark::State& state) {
    CacheFixture fixture;
    (void)fixture.files.Save(fixture.data, fixture.path, "LocalCacheData");
    for (auto _ : state) {
        auto read = fixture.files.Load<LocalCacheData>(fixture.path);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(CacheRead)->Unit(benchmark::kMillisecond);

const std::string& Reply() {
    static const std::string text = [] {
        Json map = Parameters(1);
        const Json entries = Entries(50);
        const size_t each = entries.dump().size();
        // The size is estimated by addition, which avoids dumping the growing map on each pass.
        // Each copy of the entries adds its own length plus 20 for the key, quotes, colon and
        // comma: "moneyrefs_123" with its punctuation takes 17. At 1190 bytes of entries, that
        // makes nearly 870 copies.
        for (size_t i = 0, size = map.dump().size(); size < (size_t{1} << 20); ++i, size += each + 20) {
            map[std::string("moneyrefs_").append(std::to_string(i))] = entries;
        }
        return Json{{"status", "0"}, {"error", ""}, {"data", map}}.dump();
    }();
    return text;
}

// The first Reply() call builds the static text before timing starts; later calls only return a
// reference to it.
void ParseReply(benchmark::State& state) {
    LiveOpsJsonSerializer serializer;
    (void)Reply();
    for (auto _ : state) {
        auto reply = serializer.Deserialize<OrvanLiveOpsResponseDto>(Reply());
        benchmark::DoNotOptimize(reply);
    }
    // Bytes are passes times text length, the same formula as in BareParse, so the two throughputs
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(ParseReply)->Unit(benchmark::kMillisecond);

void BareParse(benchmark::State& state) {
    (void)Reply();
    for (auto _ : state) {
        // Parses the same text into a JSON document and stops there, without filling a response
        // object.
        auto document = Json::parse(Reply());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BareParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
