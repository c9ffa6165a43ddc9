#pragma once
// A lamp stuck to a surface: a point light that the lamp controller lights or darkens. When no terrain is
// left within reach it flickers, falls and is gone a few seconds later.
#include <memory>

#include "Core/Items/Lighter/IPointLight.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Light;
}
namespace Common::Spawner {
class ObjectDestroyer;
}

namespace Core::Items::Lighter {

class PointLightController;

class LighterItem final : public Engine::Component, public IPointLight {
public:
    // How far the support (terrain, or for lighting again a "Default" collider) may lie.
    static constexpr float kSupportRadius = 0.5f;
    static constexpr float kFlickerStep = 0.03f;
    // The flicker has this many steps: towards 0, then 1 and 0 in turn, ending at 0.
    static constexpr int kFlickerSteps = 9;
    static constexpr float kRemoveDelay = 3;

    void Awake() override;
    void Update() override;

    void Init(std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer, std::weak_ptr<PointLightController> controller);
    void SwitchOn() override;
    void SwitchOff() override;
    [[nodiscard]] Engine::Object* GetSelf() override { return &gameObject(); }
    [[nodiscard]] bool IsDestroying() const override { return m_IsDestroying; }
    [[nodiscard]] bool IsFalling() const { return m_IsPhysics; }
    void DestroyIt();

private:
    void Flicker(int step);

    Engine::Ref<Engine::Light> m_Light;
    bool m_IsPhysics = false;
    bool m_IsDestroying = false;
    bool m_Removed = false;
    std::shared_ptr<Common::Spawner::ObjectDestroyer> m_ObjectDestroyer;
    std::weak_ptr<PointLightController> m_PointLightController;
};

} // namespace Core::Items::Lighter
