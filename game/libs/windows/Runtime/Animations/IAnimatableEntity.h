#pragma once
// What window animations move and fade: a view's object, seen through an adapter.
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace App::Core::Windows::Runtime::Animations {

class IAnimatableEntity {
public:
    virtual ~IAnimatableEntity() = default;
    [[nodiscard]] virtual Engine::Vector3 GetPosition() const = 0;
    virtual void SetPosition(const Engine::Vector3& position) = 0;
    [[nodiscard]] virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    [[nodiscard]] virtual Engine::Vector3 GetScale() const = 0;
    virtual void SetScale(const Engine::Vector3& scale) = 0;
    // Puts back the position, scale and alpha recorded when the adapter was made.
    virtual void SetDefaultProperties() = 0;
    [[nodiscard]] virtual Engine::Quaternion GetRotation() const = 0;
    virtual void SetRotation(const Engine::Quaternion& rotation) = 0;
    // Last among its siblings: drawn above them.
    virtual void ToForeground() = 0;
    [[nodiscard]] virtual Engine::Transform* Parent() const = 0;
    [[nodiscard]] virtual int32_t GetSiblingIndex() const = 0;
};

} // namespace App::Core::Windows::Runtime::Animations
