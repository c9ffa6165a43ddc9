#pragma once
// The shipped first location's objects named in `names` (its terrain without the saver), with a routine
// provider, as a scene text: a location without the HUD and the start-up machine.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"

namespace Bench {

inline std::string LocationScene(std::initializer_list<std::string_view> names) {
    const auto scene =
        nlohmann::ordered_json::parse(Engine::Paths::ReadContent("Scenes/CoreScene.json").value_or("{}"));
    nlohmann::ordered_json out = {{"name", "Bench"}, {"objects", nlohmann::ordered_json::array()}};
    out["objects"].push_back(
        {{"name", "CoroutineProvider"}, {"components", {{{"type", "Common.Utils.CoroutineProvider"}}}}});
    for (const auto& o : scene.value("objects", nlohmann::ordered_json::array())) {
        const std::string name = o.value("name", "");
        bool wanted = false;
        for (const std::string_view n : names) {
            wanted = wanted || n == name;
        }
        if (!wanted) {
            continue;
        }
        auto copy = o;
        if (name == "Terrain") {
            // No saver: the benches measure play, not persistence.
            copy["components"].erase(1);
        }
        out["objects"].push_back(copy);
    }
    return out.dump();
}

} // namespace Bench
