#pragma once
// A random element of a list, by the engine's shared random integer.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Core::Tech::Extensions {

class RandomExtensions {
public:
    // The element at a random index in [0, count); an empty list logs an error and gives T{}.
    template <typename T> [[nodiscard]] static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            Engine::Debug::LogError("RandomExtensions.GetRandom: the list is empty");
            return T{};
        }
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(list.size())))];
    }
};

} // namespace Core::Tech::Extensions
