// Frames of the shipped core scene, as a new player first sees it: the whole program's start-up from the
// start scene through the meta scene's start button, then the first location at 1920x1080 with the first
// tutorial step on the screen.
//
// - BM_CoreSceneFrame/0 standing still, /1 walking (W held, then S, in turns of a second): the game's frame
//   (Application::Tick) and the renderer's offscreen frame, with the heap allocations of each per frame
//   ("game_allocs", "render_allocs"; both 0 once warm).
// - BM_FirstViewSubmission: the submitting thread's CPU time of one frame of the first view on the
//   renderer ("wall_ms" beside it), as the render bench measures its test scene. On Mesa's software
//   rasteriser this thread's time holds the rasteriser's vertex work; run once more with GALLIUM_NOOP=1
//   for the submission alone (our code and the driver's front end), and report both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessApp.h"
#include "MetaOffers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"

namespace {

using namespace Engine;

constexpr int kWidth = 1920, kHeight = 1080;

struct Game {
    Testing::HeadlessApp app;
    Render::Renderer* renderer = nullptr;

    Game() {
        // As the program runs: texts measured with the font files, the screen of a headless run.
        UI::Font::SetUseFontFiles(true);
        Screen::SetSize(kWidth, kHeight);
        SceneManager::LoadSceneAsync("StartScene");
        for (const std::string& line : Testing::CloseOfferWindowLines()) {
            Step(line);
        }
        Step("click MetaCanvas/StartButton");
        Step("wait-scene CoreScene 60");
        Step("wait-log \"postInit stage: Core init stage\" 60");
        Step("seconds 1");
        std::string error;
        renderer = Render::Renderer::GetOffscreen(error);
        if (!renderer) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            std::abort();
        }
        // Warm: every mesh, chunk, atlas, pool and buffer of the first view exists, also for a walk, and the
        // first tutorial step that the walk ends (three seconds after it) is over.
        for (int i = 0; i < 300; ++i) {
            Keys(i >= 30 && i < 90);
            app.Frames(1);
            renderer->RenderFrame(kWidth, kHeight, true);
            renderer->Finish();
        }
        Keys(false);
    }
    void Step(const std::string& line) {
        const std::string failure = app.Command(line);
        if (!failure.empty()) {
            std::fprintf(stderr, "'%s' failed: %s\n", line.c_str(), failure.c_str());
            std::abort();
        }
    }
    // The keys of the next frame: walking holds W for half a second and S for the next half, so the walk
    // goes back and forth over the same ground; standing holds neither.
    void Keys(bool walking) {
        const bool forward = m_Frame++ % 60 < 30;
        Input::FeedKey('w', walking && forward);
        Input::FeedKey('s', walking && !forward);
    }
    long m_Frame = 0;
};

Game& TheGame() {
    static Game g;
    return g;
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

bool NoopDriver() {
    const char* v = std::getenv("GALLIUM_NOOP");
    return v && *v && std::string(v) != "0" && std::string(v) != "false";
}

std::string DeviceLabel(const Game& g) {
    const std::string device = g.renderer->DeviceName();
    return NoopDriver() ? device + " with GALLIUM_NOOP: driver front end only, nothing rasterised" : device;
}

void BM_FirstViewSubmission(benchmark::State& state) {
    Game& g = TheGame();
    double wall = 0;
    for (auto _ : state) {
        const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
        g.renderer->RenderFrame(kWidth, kHeight, true);
        const double cpu1 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall1 = Seconds(CLOCK_MONOTONIC);
        state.SetIterationTime(cpu1 - cpu0);
        wall += wall1 - wall0;
        g.renderer->Finish();
    }
    const auto& stats = g.renderer->stats();
    state.counters["wall_ms"] = wall * 1e3 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["ui_uploads"] = stats.uiUploads;
    state.SetLabel(DeviceLabel(g));
}
BENCHMARK(BM_FirstViewSubmission)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CoreSceneFrame(benchmark::State& state) {
    Game& g = TheGame();
    const bool walking = state.range(0) == 1;
    size_t gameAllocs = 0, renderAllocs = 0;
    for (auto _ : state) {
        g.Keys(walking);
        {
            Testing::CountingAllocations counting;
            g.app.Frames(1);
            gameAllocs += counting.count();
        }
        {
            Testing::CountingAllocations counting;
            g.renderer->RenderFrame(kWidth, kHeight, true);
            renderAllocs += counting.count();
        }
        g.renderer->Finish();
    }
    g.Keys(false);
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_allocs"] = static_cast<double>(gameAllocs) / n;
    state.counters["render_allocs"] = static_cast<double>(renderAllocs) / n;
    state.counters["draw_calls"] = g.renderer->stats().drawCalls;
    state.SetLabel(std::string(walking ? "walking, " : "standing, ") + DeviceLabel(g));
}
BENCHMARK(BM_CoreSceneFrame)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(240);

} // namespace

BENCHMARK_MAIN();
