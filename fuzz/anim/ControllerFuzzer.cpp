// The animator-controller reader over arbitrary bytes, with clips in place: it never crashes, every
// layer with a state has a default state among its states, every length and speed is usable, and
// every curve samples to finite values at, before, between and after its keys.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const auto controller =
        Engine::AnimatorController::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz");
    Check(controller != nullptr);
    for (const auto& layer : controller->layers()) {
        Check(layer.states.empty() ? layer.defaultState == -1
                                   : layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()));
        for (const auto& state : layer.states) {
            Check(!state.name.empty());
            Check(std::isfinite(state.length) && state.length > 0);
            Check(std::isfinite(state.speed) && state.speed >= 0);
            if (!state.clip) {
                continue;
            }
            Check(std::isfinite(state.clip->length()) && state.clip->length() >= 0);
            for (const auto& curve : state.clip->curves()) {
                Check(!curve.keys.empty());
                for (size_t i = 0; i < curve.keys.size(); ++i) {
                    const float t = curve.keys[i].time;
                    const float next = i + 1 < curve.keys.size() ? curve.keys[i + 1].time : t + 1;
                    Check(Finite(curve.Sample(t)) && Finite(curve.Sample((t + next) * 0.5f)));
                }
                Check(Finite(curve.Sample(-1)) && Finite(curve.Sample(1e7f)));
            }
        }
    }
    return 0;
}
