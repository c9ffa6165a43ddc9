// Costs of a save of 40 records of typical size: the text, the write with and without the syncs that make
// it safe, the whole timed save (file and history), and the load at start.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Data/IData.h"
#include "Common/Data/MainDataManager.h"
#include "Common/Data/SaveFileRecords.h"
#include "Common/Serialization/JsonFileSerializer.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Common/Serialization/JsonText.h"
#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"

namespace Bench {

struct OreStack {
    std::string m_Id;
    int32_t m_Count = 0;
    float m_Level = 0;
};

// A record like the game's: a few counters, a position, a date, a list of ids and a few nested entries.
template <int N> class SaveRecord : public Common::Data::IData {
public:
    SaveRecord() {
        for (int i = 0; i < 8; ++i) {
            m_Ids.push_back(N * 100 + i);
        }
        for (int i = 0; i < 3; ++i) {
            m_Stacks.push_back(
                OreStack{"ore_" + std::to_string(N) + "_" + std::to_string(i), i * 7, 0.25f * i});
        }
    }
    [[nodiscard]] std::string Name() const override { return "SaveRecord" + std::to_string(N); }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    int32_t m_Count = 1200 + N;
    int32_t m_Level = 3;
    int32_t m_Best = 99999;
    float m_Progress = 0.375f;
    float m_Energy = 87.5f;
    double m_Total = 123456.789;
    int64_t m_LastTime = 1709629623;
    bool m_Unlocked = true;
    std::string m_State = "location_" + std::to_string(N);
    std::string m_Tag = "treasure hunter";
    Engine::Vector3 m_Position{12.5f, -40.25f, 3.0f};
    Engine::DateTime m_When{2024, 3, 5, 9, 7, 3};
    std::vector<int32_t> m_Ids;
    std::vector<OreStack> m_Stacks;
};

template <int N> Engine::Reflect::Registration Register() {
    using R = SaveRecord<N>;
    return Engine::Reflect::TypeBuilder<R>("Bench.SaveRecord" + std::to_string(N))
        .Module("Tests")
        .template Implements<Common::Data::IData>()
        .Field("m_Count", &R::m_Count)
        .Field("m_Level", &R::m_Level)
        .Field("m_Best", &R::m_Best)
        .Field("m_Progress", &R::m_Progress)
        .Field("m_Energy", &R::m_Energy)
        .Field("m_Total", &R::m_Total)
        .Field("m_LastTime", &R::m_LastTime)
        .Field("m_Unlocked", &R::m_Unlocked)
        .Field("m_State", &R::m_State)
        .Field("m_Tag", &R::m_Tag)
        .Field("m_Position", &R::m_Position)
        .Field("m_When", &R::m_When)
        .Field("m_Ids", &R::m_Ids)
        .Field("m_Stacks", &R::m_Stacks);
}

template <size_t... I>
std::vector<std::unique_ptr<Common::Data::IData>> MakeRecords(std::index_sequence<I...>) {
    static const std::array<Engine::Reflect::Registration, sizeof...(I)> registrations{Register<I>()...};
    (void)registrations;
    std::vector<std::unique_ptr<Common::Data::IData>> records;
    (records.push_back(std::make_unique<SaveRecord<I>>()), ...);
    return records;
}

} // namespace Bench

DIGSITE_TYPE(Bench::OreStack, "Bench.OreStack")
    .Module("Tests")
    .Field("m_Id", &Bench::OreStack::m_Id)
    .Field("m_Count", &Bench::OreStack::m_Count)
    .Field("m_Level", &Bench::OreStack::m_Level);

namespace {

using namespace Common;

constexpr int kRecords = 40;

struct SaveWorld {
    SaveWorld() : records(Bench::MakeRecords(std::make_index_sequence<kRecords>())) {
        std::vector<Data::IData*> beans;
        for (auto& r : records) {
            beans.push_back(r.get());
        }
        manager = std::make_unique<Data::MainDataManager>(memory, file, beans);
        manager->PrepareFiles();
        manager->LoadRecords();
    }
    // The save container's text, as a timed save builds it.
    std::string Text() {
        Data::ObjectRepositoriesContainer container;
        container.ObjectRepositories.emplace();
        for (auto& r : records) {
            container.ObjectRepositories->emplace_back(r->Name(), memory.Save(*r));
        }
        static const auto settings = Serialization::JsonStandardSettings().GetStandardSettings();
        return Serialization::JsonText::Write(
            &container, *Engine::Reflect::Registry::Instance().Of<Data::ObjectRepositoriesContainer>(),
            settings);
    }

    Testing::HeadlessApp app;
    Serialization::JsonMemorySerializer memory;
    Serialization::JsonFileSerializer file;
    std::vector<std::unique_ptr<Data::IData>> records;
    std::unique_ptr<Data::MainDataManager> manager;
};

// The temporary file and the rename of the atomic write, without its two syncs.
bool WriteWithoutSync(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

void BM_SaveText40Records(benchmark::State& state) {
    SaveWorld world;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = world.Text();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText40Records)->Unit(benchmark::kMicrosecond);

void BM_SaveWriteWithoutSync40Records(benchmark::State& state) {
    SaveWorld world;
    const std::string path = world.manager->SavePath() + "Bench.json";
    for (auto _ : state) {
        if (!WriteWithoutSync(path, world.Text())) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_SaveWriteWithoutSync40Records)->Unit(benchmark::kMicrosecond);

// The atomic write alone (the text is made once): the syncs are what it adds to the plain write.
void BM_AtomicWriteOfTheSaveText(benchmark::State& state) {
    SaveWorld world;
    const std::string path = world.manager->SavePath() + "Bench.json";
    const std::string text = world.Text();
    for (auto _ : state) {
        if (!Engine::Files::WriteAtomic(path, text)) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_AtomicWriteOfTheSaveText)->Unit(benchmark::kMicrosecond);

void BM_PlainWriteOfTheSaveText(benchmark::State& state) {
    SaveWorld world;
    const std::string path = world.manager->SavePath() + "Bench.json";
    const std::string text = world.Text();
    for (auto _ : state) {
        if (!WriteWithoutSync(path, text)) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_PlainWriteOfTheSaveText)->Unit(benchmark::kMicrosecond);

// A whole timed save: every record, the atomic write of the file and of the history.
void BM_TimedSave40Records(benchmark::State& state) {
    SaveWorld world;
    for (auto _ : state) {
        world.manager->Save(world.manager->FileLoop60Name());
    }
}
BENCHMARK(BM_TimedSave40Records)->Unit(benchmark::kMicrosecond);

// The load at start: the file read, the container and every record parsed. The manager and its records
// are made and dropped outside the timing: only the load is timed.
void BM_Load40Records(benchmark::State& state) {
    SaveWorld world;
    world.manager->Save(world.manager->FileQuit());
    for (auto _ : state) {
        state.PauseTiming();
        auto records = Bench::MakeRecords(std::make_index_sequence<kRecords>());
        std::vector<Data::IData*> beans;
        for (auto& r : records) {
            beans.push_back(r.get());
        }
        auto fresh = std::make_unique<Data::MainDataManager>(world.memory, world.file, beans);
        fresh->PrepareFiles();
        state.ResumeTiming();
        const bool loaded = fresh->LoadFromFile(fresh->FileQuit());
        state.PauseTiming();
        if (!loaded) {
            state.SkipWithError("load failed");
        }
        fresh.reset();
        records.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load40Records)->Unit(benchmark::kMicrosecond);

// The peer of the load, in the same binary: the same file read and parsed by nlohmann alone, the container
// and every record text inside it, with nothing mapped onto records.
void BM_BareParseOfTheSameFile(benchmark::State& state) {
    SaveWorld world;
    world.manager->Save(world.manager->FileQuit());
    for (auto _ : state) {
        const auto text = Engine::Files::ReadText(world.manager->FileQuit());
        if (!text) {
            state.SkipWithError("read failed");
            break;
        }
        const auto document = nlohmann::ordered_json::parse(*text);
        size_t members = 0;
        for (const auto& entry : document.at("ObjectRepositories")) {
            members +=
                nlohmann::ordered_json::parse(entry.at("m_Object").get_ref<const std::string&>()).size();
        }
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BM_BareParseOfTheSameFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
