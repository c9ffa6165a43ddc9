#pragma once
// The rotation that turns the up axis onto a surface normal (the smallest turn; a full half-turn about x
// for a normal pointing straight down, the identity for a zero or non-finite normal).
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace Core::Items {

inline Engine::Quaternion UpToNormal(const Engine::Vector3& normal) {
    const float length = glm::length(normal);
    if (!std::isfinite(length) || length < 1e-6f) {
        return {1, 0, 0, 0};
    }
    const Engine::Vector3 to = normal / length;
    const Engine::Vector3 up(0, 1, 0);
    const float cosine = glm::dot(up, to);
    if (cosine < -0.999999f) {
        return {0, 1, 0, 0};
    }
    const Engine::Vector3 axis = glm::cross(up, to);
    return glm::normalize(Engine::Quaternion(1 + cosine, axis.x, axis.y, axis.z));
}

} // namespace Core::Items
