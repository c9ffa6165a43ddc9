// One frame of a test scene at 1280x720 on the offscreen renderer: a 64 m x 64 m terrain, 200 mesh
// renderers, 8 point lights and a 200-element UI. Reports the CPU time to submit a frame (and its draw
// calls and heap allocations), the full frame time with the GPU's work, and the re-upload of the chunks
// that a size-4 carve touches.
//
// Which figure is which:
// - BM_SubmitFrame and BM_CarveReupload time the submitting thread's own CPU time
//   (CLOCK_THREAD_CPUTIME_ID, the "Time" column) around the renderer's calls; waiting for the GPU or
//   for other threads is not in it. "wall_ms" is the same calls' wall time.
// - On Mesa's software rasteriser (llvmpipe) the driver runs vertex shading, clipping and binning in the
//   calling thread, so this thread's time holds work a GPU would do. Run with GALLIUM_NOOP=1 (Mesa's
//   no-op back end: every GL call goes through the driver's front end, nothing is rasterised) for the
//   submission alone: our code and the driver's front end. The label of each line names the device and
//   which of the two it measures; report both.
// - BM_FullFrame is the whole frame with the GPU's work (glFinish), in wall time; meaningful on llvmpipe
//   only.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
std::atomic<long> g_Allocations{0};
}

// Counts every allocation of the program; the frame's share is read around RenderFrame.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Engine;

struct Scene {
    Testing::HeadlessApp app;
    TerrainRuntime* terrain = nullptr;
    Camera* camera = nullptr;
    Render::Renderer* renderer = nullptr;
    UI::Image* flashing = nullptr; // changes colour every frame in BM_SubmitFrame/3

    Scene() {
        Screen::SetSize(1280, 720);
        app.LoadScene("Bench", R"({"objects":[]})");
        Object* t = Object::Create("Terrain");
        terrain = t->AddComponent<TerrainRuntime>();
        terrain->m_ExtentMin = {-32, -16, -32};
        terrain->m_ExtentMax = {32, 8, 32};
        Object* cam = Object::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 6, -30});
        cam->transform().SetEulerAngles({15, 0, 0});
        camera = cam->AddComponent<Camera>();
        Object* sun = Object::Create("Sun");
        sun->transform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->SetType(LightType::Directional);
        const char* meshes[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
        for (int i = 0; i < 200; ++i) {
            Object* o = Object::Create("Prop" + std::to_string(i));
            o->transform().SetPosition({static_cast<float>(i % 20) * 3 - 30, 0.5f, static_cast<float>(i / 20) * 6 - 28});
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetMesh(meshes[i % 4]);
            r->SetColor({0.2f + 0.004f * static_cast<float>(i), 0.5f, 0.7f, 1});
        }
        for (int i = 0; i < 8; ++i) {
            Object* o = Object::Create("Lamp" + std::to_string(i));
            o->transform().SetPosition({static_cast<float>(i) * 8 - 28, 2, 0});
            o->AddComponent<Light>()->SetRange(8);
        }
        Object* canvas = Object::Create("Canvas");
        UI::RectTransform::Ensure(*canvas);
        canvas->AddComponent<UI::Canvas>();
        for (int i = 0; i < 100; ++i) {
            Object* img = Object::Create("Image" + std::to_string(i), canvas);
            auto& rt = UI::RectTransform::Ensure(*img);
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetPivot({0, 0});
            rt.SetSizeDelta({120, 64});
            rt.SetAnchoredPosition({static_cast<float>(i % 10) * 128, static_cast<float>(i / 10) * 72});
            UI::Image* image = img->AddComponent<UI::Image>();
            image->SetColor({0.1f, 0.1f, 0.1f, 0.5f});
            if (!flashing) {
                flashing = image;
            }
            Object* label = Object::Create("Label" + std::to_string(i), img);
            auto& lrt = UI::RectTransform::Ensure(*label);
            lrt.SetAnchors({0, 0}, {1, 1});
            lrt.SetSizeDelta({0, 0});
            auto* text = label->AddComponent<UI::Text>();
            text->SetText("Item " + std::to_string(i) + " x" + std::to_string(i * 7));
            text->SetFontSize(18);
        }
        app.Frames(2);
        std::string error;
        renderer = Render::Renderer::GetOffscreen(error);
        if (!renderer) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            std::abort();
        }
        // Warm: every mesh, chunk, atlas and buffer exists.
        for (int i = 0; i < 3; ++i) {
            renderer->RenderFrame(1280, 720, true);
            renderer->Finish();
        }
    }
};

Scene& TheScene() {
    static Scene s;
    return s;
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The submitting thread's CPU time and the wall time of one call.
template <typename F> void TimeCall(benchmark::State& state, double& wall, F&& f) {
    const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
    f();
    const double cpu1 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall1 = Seconds(CLOCK_MONOTONIC);
    state.SetIterationTime(cpu1 - cpu0);
    wall += wall1 - wall0;
}

bool NoopDriver() {
    const char* v = std::getenv("GALLIUM_NOOP");
    return v && *v && std::string(v) != "0" && std::string(v) != "false";
}

enum class Measure { Submission, FullFrame, Upload };

// What the figure holds on this device.
std::string Label(const Scene& s, Measure what) {
    const std::string device = s.renderer->DeviceName();
    if (NoopDriver()) {
        return device + " with GALLIUM_NOOP: " +
               (what == Measure::FullFrame ? "nothing rasterised, not a frame time" : "driver front end only, nothing rasterised");
    }
    if (device.find("llvmpipe") == std::string::npos && device.find("softpipe") == std::string::npos) {
        return device;
    }
    switch (what) {
    case Measure::Submission:
        return device + ": submission plus the software rasteriser's vertex work in this thread";
    case Measure::FullFrame:
        return device + ": the whole frame on the software rasteriser";
    case Measure::Upload:
        return device + ": upload on the software rasteriser";
    }
    return device;
}

void Report(benchmark::State& state, const Scene& s, double wall, long allocations, Measure what) {
    const auto n = static_cast<double>(state.iterations());
    const auto& stats = s.renderer->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["wall_ms"] = wall * 1e3 / n;
    if (what == Measure::Submission) {
        state.counters["triangles"] = stats.triangles;
        state.counters["culled"] = stats.culled;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.counters["ui_uploads"] = stats.uiUploads;
    }
    state.SetLabel(Label(s, what));
}

// Arg 0: the whole scene; 1: without the terrain; 2: the UI alone (no camera); 3: the whole scene with
// one UI image changing colour every frame, so the UI's buffers are uploaded again each frame (in the
// others the UI stands still and its buffers stay on the GPU; "ui_uploads" tells which). The split shows
// where the submission time goes. The GPU finishes each frame outside the timed call.
void BM_SubmitFrame(benchmark::State& state) {
    Scene& s = TheScene();
    const int64_t variant = state.range(0);
    s.terrain->gameObject().SetActive(variant == 0 || variant == 3);
    s.camera->SetEnabled(variant != 2);
    long allocations = 0;
    double wall = 0;
    int frame = 0;
    for (auto _ : state) {
        if (variant == 3) {
            s.flashing->SetColor({0.1f, 0.1f, 0.1f + 0.1f * static_cast<float>(++frame % 2), 0.5f});
        }
        const long before = g_Allocations.load();
        TimeCall(state, wall, [&] { s.renderer->RenderFrame(1280, 720, true); });
        allocations += g_Allocations.load() - before;
        s.renderer->Finish();
    }
    Report(state, s, wall, allocations, Measure::Submission);
    s.terrain->gameObject().SetActive(true);
    s.camera->SetEnabled(true);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_FullFrame(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.renderer->RenderFrame(1280, 720, true);
        s.renderer->Finish();
    }
    Report(state, s, 0, 0, Measure::FullFrame);
    state.counters.erase("wall_ms");
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each carve digs fresh ground (a new spot on a grid 5 m apart, a layer deeper once the grid is dug, so
// repetitions dig fresh ground too), so every iteration has chunks to upload.
// Timed: the upload of the remeshed chunks (the carve and remesh themselves are the terrain's work).
void BM_CarveReupload(benchmark::State& state) {
    Scene& s = TheScene();
    long uploads = 0;
    static int spot = 0;
    double wall = 0;
    for (auto _ : state) {
        const float x = -27.5f + 5.0f * static_cast<float>(spot % 12), z = -27.5f + 5.0f * static_cast<float>(spot / 12 % 12);
        const float y = -3.0f * static_cast<float>(spot / 144 % 4);
        ++spot;
        s.terrain->Carve({x, y, z}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 2, 1.0f, 4.0f);
        TimeCall(state, wall, [&] { s.renderer->SyncTerrain(); });
        uploads += s.renderer->stats().chunkUploads;
        s.renderer->Finish();
    }
    Report(state, s, wall, 0, Measure::Upload);
    state.counters.erase("draw_calls");
    state.counters["chunks_per_carve"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CarveReupload)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(144);

} // namespace

BENCHMARK_MAIN();
