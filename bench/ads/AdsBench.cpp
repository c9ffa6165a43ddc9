// The ads' per-frame work and the store's start-up.
//   bench_ads --benchmark_filter=RewardButtonsUnchanged  (goal: OnUpdate over 30 marked buttons with no
//                                                         readiness change within 0.2 us, no allocation)
//   bench_ads --benchmark_filter=RewardButtonsChange     (goal: OnUpdate that switches 30 buttons within 30
//   us) bench_ads --benchmark_filter=StoreSetUp              (goal: the purchaser's start with a catalogue of
//                                                         200 products, the store's answer included,
//                                                         within 2 ms)
//   bench_ads --benchmark_filter=PacingTick              (goal: the interstitial pacing's frame while its
//                                                         cooldown runs within 0.1 us)
// The counter allocs_per_op counts the global operator new calls per iteration. StoreSetUpFrameAlone is
// the peer of StoreSetUp: the frame it includes, with no purchaser starting.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Advertisement/Interstitial/InterstitialController.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/EventManager/EventManager.h"
#include "Common/Purchaser/Purchaser.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Ads/Rewards/RewardButtons.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "HeadlessApp.h"
#include "PopupCanvasScene.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "engine/services/StoreSdk.h"

namespace {
// Total since the program started, across all threads. A bench reads it once before its loop and
// subtracts, so the building of the scene stays out of its figure, while work that other threads
// do during the loop counts too.
std::atomic<size_t> g_Allocations{0};
} // namespace

// The replaced operators pair malloc with free themselves; the compiler's pairing check sees only the
// names at the call sites.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Relaxed order is enough: only the sum matters, and no other data is handed between threads
    // through it.
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, and operator new
    // must give a non-null pointer even for size 0; so an empty request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once, there.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
// Memory from the operators above comes from malloc, so each form of delete here, plain, array and
// sized, has to end in free. Leaving one to the library's default would rest on how that default
// releases memory.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Common::Advertisement::AdsController;

constexpr int kMarks = 30;

// The caller owns the loader; the components under test are given it as a plain pointer by
// `get()`.
std::unique_ptr<ResourceManager::AssetLoader> MakeLoader() {
    return std::make_unique<ResourceManager::AssetLoader>(
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>());
}

// The ad service started on the ads stand-in with `balance` as its "AdBalance", run until its rewarded
// ad is loaded.
struct AdService {
    std::unique_ptr<ResourceManager::AssetLoader> loader = MakeLoader();
    Common::Balance::BalanceJsonReader reader;
    AdsController* service = nullptr;

    // The order matters: the content is added first, the catalogue is reset after that, and the
    // balance text is loaded through the same loader the service is then given. The service's
    // fields have to be set before Init. The loaded scene must already hold an object "AdService"
    // with an AdsController, because the result of the lookup is used unchecked.
    void Start(Testing::HeadlessApp& app, const std::string& balance) {
        app.AddContent("Services/AdsSdk.json", R"({"rewarded.length_seconds": 0})");
        app.AddContent("Balance/AdBalance.json", balance);
        Engine::Assets::ContentCatalogue::Instance().Reset();
        (void)loader->LoadSync<Engine::Assets::TextAsset>("AdBalance");
        service = app.Find("AdService")->GetComponent<AdsController>();
        service->m_AssetLoader = loader.get();
        service->m_BalanceReader = &reader;
        service->Init();
        // Stops at the first frame with a ready ad and gives up after 120. Giving up isn't
        // reported, so a bench that depends on the ad has to ask IsRewardReady itself, as the two
        // reward button benches do.
        for (int i = 0; i < 120 && !service->IsRewardReady(); ++i) {
            app.Frames(1);
        }
    }
};

// The shipped HUD with its two marked restore buttons and copies of them up to 30 marks, and the reward
// buttons' controller over them.
struct RewardButtonsScene {
    // Declared before `app` and therefore destroyed after it: the HUD in the app's scene is given
    // this bus's address.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    std::unique_ptr<ResourceManager::AssetLoader> loader = MakeLoader();
    AdService ads;
    Core::Ads::RewardButtonsController* buttons = nullptr;

    RewardButtonsScene() {
        bus.Init();
        app.LoadScene("Core", R"({"objects":[
          )" + std::string(Testing::kMainCanvasObject) +
                                  R"(,
          {"name":"Hud","components":[{"type":"Core.UI.MainWindowController"}]},
          {"name":"AdService","components":[{"type":"Common.Advertisement.AdsController"}]},
          {"name":"Buttons","components":[{"type":"Core.Ads.RewardButtonsController"}]}]})");
        app.Frames(1);
        auto* hud = app.Find("Hud")->GetComponent<Core::UI::MainWindowController>();
        hud->m_EventManager = &bus;
        hud->m_MainCanvas = app.Find("MainCanvas")->GetComponent<App::Core::Canvases::External::MainCanvas>();
        hud->m_AssetLoaderController = loader.get();
        hud->Init();
        ads.Start(app, R"({"ads_interstitial_enabled": false})");
        auto& window = hud->MainWindow()->gameObject();
        const auto shipped = window.GetComponentsInChildren<Core::Ads::RewardButtonMark>(true);
        // Copies the shipped marks in turn. With two shipped, i runs from 2 to 29: i = 2 copies
        // the first, 3 the second, 4 the first again, which makes 28 copies and 30 marks.
        // `shipped` is filled before the loop, so copies aren't copied themselves. At least one
        // shipped mark is required, since its count is the divisor; with 30 or more nothing is
        // added.
        for (int i = static_cast<int>(shipped.size()); i < kMarks; ++i) {
            Engine::Object& original = shipped[i % shipped.size()]->gameObject();
            // A copy goes under its original's parent, which keeps it inside the HUD window with
            // the shipped ones.
            Engine::Object* copy = Engine::Instantiate(
                original,
                original.transform().parent() ? &original.transform().parent()->gameObject() : nullptr);
            auto* mark = copy->GetComponent<Core::Ads::RewardButtonMark>();
            // Points the copied mark at the button on its own object, so that 30 marks stand for
            // 30 separate buttons.
            mark->ButtonUI = copy->GetComponent<Core::Tech::UI::Elements::ButtonUI>();
        }
        buttons = app.Find("Buttons")->GetComponent<Core::Ads::RewardButtonsController>();
        buttons->m_AdsController = ads.service;
        buttons->m_MainWindowController = hud;
        (void)buttons->Initing();
        // This first update meets the ad that Start made ready, outside any measured loop. The
        // benches then begin with that state already seen.
        buttons->OnUpdate();
    }
};

// Nothing changes between iterations: no frame runs and the service stays the same, so the loop
// times only the update that finds nothing to do.
void BM_RewardButtonsUnchanged(benchmark::State& state) {
    RewardButtonsScene scene;
    // The scene's constructor can't report failure. Without this check, missing marks or an ad
    // that never loaded would give a good-looking time for less work.
    if (scene.buttons->MarkCount() != kMarks || !scene.ads.service->IsRewardReady()) {
        state.SkipWithError("the scene has not 30 marks and a ready ad");
        return;
    }
    const size_t before = g_Allocations.load();
    for (auto _ : state) {
        scene.buttons->OnUpdate();
    }
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
    state.counters["marks"] = static_cast<double>(scene.buttons->MarkCount());
}
BENCHMARK(BM_RewardButtonsUnchanged);

// Each iteration sees the readiness change (the ad service held and let go in turn) and switches all.
void BM_RewardButtonsChange(benchmark::State& state) {
    RewardButtonsScene scene;
    if (scene.buttons->MarkCount() != kMarks || !scene.ads.service->IsRewardReady()) {
        state.SkipWithError("the scene has not 30 marks and a ready ad");
        return;
    }
    // Made once before the loop, so an iteration only assigns a reference. That assignment is
    // still part of the measured time and of the allocation count.
    const Engine::Ref<AdsController> service(scene.ads.service);
    // Starts as true because the scene's first update already saw the service. The first iteration
    // flips it to false and takes the service away, the second gives it back, and so on; starting
    // with false would make the first iteration one without a change.
    bool held = true;
    const size_t before = g_Allocations.load();
    for (auto _ : state) {
        held = !held;
        scene.buttons->m_AdsController = held ? service : Engine::Ref<AdsController>();
        scene.buttons->OnUpdate();
    }
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RewardButtonsChange)->Unit(benchmark::kMicrosecond);

// Builds the catalogue text with ids from 1. Product 1 is a Consumable with cost 2 and key
// "gems.1"; product 50 is a NonConsumable with cost 1, as 50 % 50 + 1 = 1, so costs stay within 1
// to 50. The comma goes before each entry but the first, and zero products still give valid JSON
// with an empty list.
std::string Catalogue(int products) {
    std::string out = R"({"products": [)";
    for (int i = 1; i <= products; ++i) {
        out += (i > 1 ? "," : "") + std::string(R"({"type": "gems", "id": )") + std::to_string(i) +
               R"(, "name": "gems)" + std::to_string(i) + R"(", "inapp-type": ")" +
               (i % 2 ? "Consumable" : "NonConsumable") + R"(", "android-cost": )" +
               std::to_string(i % 50 + 1) + R"(, "release-android-key": "gems.)" + std::to_string(i) +
               R"("})";
    }
    return out + "]}";
}

// The app, loader, reader and catalogue text are shared by all iterations, while the purchaser is
// made anew in each one. Only Init and the one frame after it are timed.
void BM_StoreSetUp(benchmark::State& state) {
    Testing::HeadlessApp app;
    app.log().Clear();
    app.AddContent("Services/StoreSdk.json", "{}");
    app.AddContent("Balance/ShopProducts.json", Catalogue(200));
    Engine::Assets::ContentCatalogue::Instance().Reset();
    app.LoadScene("Start", R"({"name": "Start", "objects": [{"name": "Purchaser"}]})");
    auto loader = MakeLoader();
    Common::Balance::BalanceJsonReader reader;
    (void)loader->LoadSync<Engine::Assets::TextAsset>("ShopProducts");
    Engine::Object* object = app.Find("Purchaser");
    size_t ready = 0;
    const size_t before = g_Allocations.load();
    for (auto _ : state) {
        state.PauseTiming();
        // The store is a single shared instance, so it is reset before each start; otherwise a
        // purchaser would meet what the previous one left there.
        Engine::Services::StoreSdk::Instance().Reset();
        auto* purchaser = object->AddComponent<Common::Purchaser::Purchaser>();
        purchaser->m_BalanceReader = &reader;
        purchaser->m_AssetLoader = loader.get();
        app.log().Clear();
        state.ResumeTiming();
        purchaser->Init();
        // The store's answer has to arrive within this single frame, since IsInitialized is asked
        // right after it.
        app.Frames(1);
        state.PauseTiming();
        ready += purchaser->IsInitialized() ? 1 : 0;
        // Removed at once, so the next iteration adds its purchaser to an object that no longer
        // carries this one.
        Engine::DestroyImmediate(purchaser);
        // The timer must run again before the iteration ends, because the library stops it itself
        // when the loop finishes.
        state.ResumeTiming();
    }
    // The paused making and destroying of the purchaser included: the counter's own check.
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
    // Checked after the loop, by count: 99 starts in 100 iterations already turn the result into
    // an error, so a failed start can't pass as a fast one.
    if (ready != static_cast<size_t>(state.iterations())) {
        state.SkipWithError("the store did not start every time");
    }
}
BENCHMARK(BM_StoreSetUp)->Unit(benchmark::kMillisecond);

// For comparison: the same frame with no purchaser starting.
void BM_StoreSetUpFrameAlone(benchmark::State& state) {
    Testing::HeadlessApp app;
    app.LoadScene("Start", R"({"name": "Start", "objects": [{"name": "Purchaser"}]})");
    for (auto _ : state) {
        app.Frames(1);
    }
}
BENCHMARK(BM_StoreSetUpFrameAlone)->Unit(benchmark::kMillisecond);

// Update is called directly and no frame runs inside the loop, so the figure holds the pacing's
// tick alone, without the engine's frame around it.
void BM_PacingTick(benchmark::State& state) {
    Testing::HeadlessApp app;
    app.LoadScene("Start", R"({"name": "Start", "objects": [
        {"name": "AdService", "components": [{"type": "Common.Advertisement.AdsController"}]},
        {"name": "Pacing", "components": [{"type": "Common.Advertisement.InterstitialController"}]}]})");
    AdService ads;
    // A cooldown far longer than the run: every tick counts down.
    ads.Start(app, R"({"ads_interstitial_enabled": true, "ads_interstitial_cooldown": 100000000})");
    auto* pacing = app.Find("Pacing")->GetComponent<Common::Advertisement::InterstitialController>();
    pacing->m_AdsController = ads.service;
    (void)pacing->Initing();
    // One whole frame passes before the allocation count is read, which keeps the work of the
    // first frame out of it.
    app.Frames(1);
    const size_t before = g_Allocations.load();
    for (auto _ : state) {
        pacing->Update();
    }
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
    // Asked only after the loop, to keep the check out of the timing. It confirms that the ticks
    // measured were those of a running cooldown.
    if (pacing->IsBetweenAds()) {
        state.SkipWithError("the cooldown ran out during the run");
    }
}
BENCHMARK(BM_PacingTick);

} // namespace

BENCHMARK_MAIN();
