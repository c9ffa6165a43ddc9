#pragma once
// A light the lamp controller keeps lit or dark.
namespace Engine {
class Object;
}

namespace Core::Items::Lighter {

class IPointLight {
public:
    virtual ~IPointLight() = default;
    virtual void SwitchOn() = 0;
    virtual void SwitchOff() = 0;
    [[nodiscard]] virtual Engine::Object* GetSelf() = 0;
    [[nodiscard]] virtual bool IsDestroying() const = 0;
};

} // namespace Core::Items::Lighter
