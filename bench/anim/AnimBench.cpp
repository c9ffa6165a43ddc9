// Per-frame cost of 100 animators, each posing two children with smooth curves and digging now and then.
#include <benchmark/benchmark.h>

#include <vector>

#include "HeadlessApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace {

// All 100 animators share one controller, parsed once before the loop. The time per iteration is
// that of one frame for all of them.
void BM_HundredAnimators(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto controller = Engine::AnimatorController::FromText(R"({"defaultState": "idle", "states": [
        {"name": "idle", "loop": true, "clip": {"curves": [{"path": "Model", "property": "position",
            "interpolation": "smooth", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]},
            {"time": 2, "value": [0, 0, 0]}]}]}},
        {"name": "dig", "length": 0.5, "clip": {"curves": [
            {"path": "Model", "property": "rotation", "interpolation": "smooth",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [40, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]},
            {"path": "Model/Bit", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}}]})",
                                                           "Bench");
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        Engine::Object* rig = Engine::Object::Create("Rig");
        // The names and nesting must match the curves' paths, "Model" and "Model/Bit", which start
        // below the rig.
        Engine::Object::Create("Bit", Engine::Object::Create("Model", rig));
        auto* a = rig->AddComponent<Engine::Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 20th frame one animator starts to dig, each in turn: frame 20 picks index 1, frame
        // 40 index 2, and frame 2000 wraps round to index 0.
        if (++frame % 20 == 0) {
            animators[static_cast<size_t>(frame / 20) % animators.size()]->Play("dig", -1, 0);
        }
        for (auto* a : animators) {
            // A fixed step of 1/60 s keeps the animation's course the same however fast the
            // machine runs the loop.
            a->Advance(1.0f / 60.0f);
        }
    }
}
BENCHMARK(BM_HundredAnimators);

} // namespace

BENCHMARK_MAIN();
