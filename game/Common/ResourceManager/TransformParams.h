#pragma once
// Where a clone goes: a world position and rotation, under an optional parent. The forms without a rotation
// leave all four of its components 0.
#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace ResourceManager {

struct TransformParams {
    TransformParams(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                    Engine::Transform* parent)
        : Position(position), Rotation(rotation), Parent(parent) {}
    TransformParams(const Engine::Vector3& position, const Engine::Quaternion& rotation)
        : Position(position), Rotation(rotation) {}
    TransformParams(const Engine::Vector3& position, Engine::Transform* parent)
        : Position(position), Rotation(0, 0, 0, 0), Parent(parent) {}
    explicit TransformParams(const Engine::Vector3& position) : Position(position), Rotation(0, 0, 0, 0) {}

    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Transform* Parent = nullptr;
};

} // namespace ResourceManager
