// The offer system: one re-evaluation of three offers whose rules have 50 nodes each, every leaf's log
// line going to a counting sink; and the meta scene's start up to its first offer window, with the peer
// of the same start with an offers asset that holds no offer (no window made, queued or opened).
//   bench_offers --benchmark_filter='UpdateOffers|LogLines'   (goal: <= 50 us; peer: the log lines alone)
//   bench_offers --benchmark_filter=MetaStart      (goal: WithOffers - WithoutOffers <= 5 ms CPU)
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Meta/Offers/OfferSystemController.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace OffersBench {

// An offer controller that takes what it is told and does nothing with it.
class QuietOffer final : public Engine::Component, public Meta::Offers::IOfferController {
public:
    [[nodiscard]] bool IsActive() const override { return true; }
    [[nodiscard]] bool IsDenied() const override { return false; }
    [[nodiscard]] bool IsBought() const override { return false; }
    [[nodiscard]] bool IsWasted() const override { return false; }
    [[nodiscard]] std::string Key() const override { return key; }
    void Activate(bool, const Common::OrvanLiveOps::Offers::OfferDto&,
                  Meta::Offers::ITriggerController*) override {
        ++activations;
    }
    void Deactivate() override { ++activations; }
    void Deny() override {}

    std::string key;
    long activations = 0;
};

} // namespace OffersBench

DIGSITE_TYPE(OffersBench::QuietOffer, "OffersBench.QuietOffer")
    .Module("Bench")
    .Implements<Meta::Offers::IOfferController>();

namespace {

class Records final : public Common::Data::IDataManager {
public:
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        return {&data, name == "OffersData"};
    }
    void SaveByExit() override {}
    Meta::Offers::OffersData data;
};

// A rule of 50 nodes: "or" over "and" nodes of leaves, with "not" in the mix.
std::string Rule() {
    std::string rule = R"({"key":"or","operands":[)";
    for (int group = 0; group < 7; ++group) {
        rule += group ? "," : "";
        rule += R"({"key":"and","operands":[)";
        for (int leaf = 0; leaf < 5; ++leaf) {
            rule += leaf ? "," : "";
            rule.append(R"({"key":"t)").append(std::to_string(group * 5 + leaf)).append("\"}");
        }
        rule.append(R"(,{"key":"not","operands":[{"key":"n)")
            .append(std::to_string(group))
            .append(R"("}]}]})");
    }
    return rule + "]}";
}

void BM_UpdateOffers(benchmark::State& state) {
    Testing::HeadlessApp app;
    Engine::Debug::SetStderrEnabled(false);
    long lines = 0;
    const Engine::ScopedConnection counting = Engine::Debug::LogMessageReceived().Connect(
        [&](const std::string&, const std::string&, Engine::LogType) { ++lines; });
    auto context = Tessel::ApplicationContext::Create(std::set<std::string>{"Common.Configurators"});
    context->InitContext({});
    std::string offers = R"({"offers":[)";
    const std::vector<std::string> keys = {"noads", "newsomeoffer", "noads_plus"};
    for (size_t i = 0; i < keys.size(); ++i) {
        offers.append(i ? "," : "").append(R"({"id":")").append(keys[i]).append(R"(","cost":5,"triggers":)");
        offers.append(Rule()).append("}");
    }
    app.AddContent("Balance/offersExample.json", offers + "]}");
    TemplateEvents::EventManager bus;
    bus.Init();
    Records records;
    records.data.m_Triggers = {"t0", "t1", "t2", "t3", "t4", "t12"};
    Common::Balance::BalanceJsonReader reader;
    Engine::Object* object = Engine::Object::Create("OfferSystemController");
    auto* system = object->AddComponent<Meta::Offers::OfferSystemController>();
    system->m_AssetLoader = context->GetBean<ResourceManager::AssetLoader>();
    system->m_BalanceReader = &reader;
    system->m_EventManager = &bus;
    system->m_DataManager = &records;
    std::vector<OffersBench::QuietOffer*> controllers;
    for (const auto& key : keys) {
        auto* offer = Engine::Object::Create(std::string("Offer ").append(key))
                          ->AddComponent<OffersBench::QuietOffer>();
        offer->key = key;
        system->m_OfferControllers.emplace_back(offer);
        controllers.push_back(offer);
    }
    (void)system->PreInit();
    app.Frames(2);
    (void)system->Initing();
    if (!system->IsOn()) {
        state.SkipWithError("the offer system did not start");
    }
    // Only the counting sink (and the test app's own captures, emptied below) hears the lines.
    Engine::Debug::SetLogFolder("");
    app.ClearLog();
    lines = 0;
    for (auto _ : state) {
        if (!system->IsOn()) {
            break;
        }
        system->UpdateOffers();
        if (state.iterations() % 64 == 0) {
            state.PauseTiming();
            app.ClearLog();
            state.ResumeTiming();
        }
    }
    state.counters["log_lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    state.counters["log_listeners"] = static_cast<double>(Engine::Debug::LogMessageReceived().Count());
    state.counters["activations"] = static_cast<double>(controllers[0]->activations);
    // Before the bus they listen to goes.
    Engine::DestroyImmediate(object);
    for (auto* offer : controllers) {
        Engine::DestroyImmediate(&offer->gameObject());
    }
    Tessel::ApplicationContext::ResetCurrent();
}
BENCHMARK(BM_UpdateOffers)->Unit(benchmark::kMicrosecond);

// The peer: the same number of log lines alone, through the same sinks.
void BM_LogLinesAlone(benchmark::State& state) {
    Testing::HeadlessApp app;
    Engine::Debug::SetStderrEnabled(false);
    Engine::Debug::SetLogFolder("");
    long lines = 0;
    const Engine::ScopedConnection counting = Engine::Debug::LogMessageReceived().Connect(
        [&](const std::string&, const std::string&, Engine::LogType) { ++lines; });
    for (auto _ : state) {
        for (int i = 0; i < 126; ++i) {
            Engine::Debug::Log(std::string("t12").append(i % 2 ? " True" : " False"));
        }
        if (state.iterations() % 64 == 0) {
            state.PauseTiming();
            app.ClearLog();
            state.ResumeTiming();
        }
    }
    state.counters["log_lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogLinesAlone)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Step(Testing::HeadlessApp& app, const std::string& line, benchmark::State& state) {
    if (const std::string failure = app.Command(line); !failure.empty()) {
        state.SkipWithError(std::string(line).append(": ").append(failure).c_str());
    }
}

// The meta scene loaded again and again on a stopped clock, each time up to its presentation stage's end:
// with the shipped offers the template offer's window opens there, over the two no-ads windows.
void MetaStart(benchmark::State& state, bool withOffers) {
    Testing::HeadlessApp app;
    Engine::Debug::SetStderrEnabled(false);
    if (!withOffers) {
        app.AddContent("Balance/offersExample.json", R"({"offers":[]})");
    }
    Step(app, "set-date 1.6.2027 12:00:00", state);
    Engine::SceneManager::LoadSceneAsync("StartScene");
    Step(app, "wait-log \"postInit stage: Meta window presentation stage\" 60", state);
    const char* presented = "postInit stage: Meta window presentation stage";
    for (auto _ : state) {
        const size_t before = app.log().Count(presented);
        const double start = CpuSeconds();
        Engine::SceneManager::LoadSceneAsync("MetaScene");
        for (int i = 0; i < 6000 && app.log().Count(presented) == before; ++i) {
            app.Frames(1);
        }
        state.SetIterationTime(CpuSeconds() - start);
        // The windows finish opening before the next visit.
        app.Frames(60);
    }
    app.Frames(60);
    state.counters["window_open"] =
        app.Find("PopupCanvas/SafeArea/NewSomeOfferWindow") != nullptr &&
                app.Find("PopupCanvas/SafeArea/NewSomeOfferWindow")->activeInHierarchy()
            ? 1
            : 0;
}
void BM_MetaStartWithOffers(benchmark::State& state) {
    MetaStart(state, true);
}
void BM_MetaStartWithoutOffers(benchmark::State& state) {
    MetaStart(state, false);
}
BENCHMARK(BM_MetaStartWithOffers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_MetaStartWithoutOffers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
