// Binds what the player asks of the tools, the battery, the look and the aim to the scene's controllers.
// A link already set (a tuning panel, a test) is kept; one whose controller is missing answers a neutral
// value: a free shovel of range 1, a battery that refuses nothing.
#include "Core/Battery/BatteryController.h"
#include "Core/DigEffect/DigEffectController.h"
#include "Core/Shovel/ShovelController.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/World.h"

namespace Trevik::Lunvar {

void MovementController::BindLinks() {
    m_ShovelController = Engine::Ref<Core::Shovel::ShovelController>(
        Engine::FindObjectOfType<Core::Shovel::ShovelController>(true));
    m_BatteryController = Engine::Ref<Core::Battery::BatteryController>(
        Engine::FindObjectOfType<Core::Battery::BatteryController>(true));
    auto shovel = m_ShovelController;
    auto battery = m_BatteryController;
    auto& l = m_Links;
    if (!l.GetMethod) {
        l.GetMethod = [shovel] { return shovel ? shovel->GetMethod() : 0; };
    }
    if (!l.GetRange) {
        l.GetRange = [shovel] { return shovel ? shovel->GetRange() : 1.0f; };
    }
    if (!l.GetFrequency) {
        l.GetFrequency = [shovel] { return shovel ? shovel->GetFrequency() : 0.5f; };
    }
    if (!l.GetEnergy) {
        l.GetEnergy = [shovel] { return shovel ? shovel->GetEnergy() : 0.0f; };
    }
    if (!l.TryDecreaseValue) {
        l.TryDecreaseValue = [battery](float value) { return battery ? battery->TryDecreaseValue(value) : true; };
    }
    if (!l.CreateDigEffect) {
        Engine::Ref<Core::DigEffect::DigEffectController> effects(
            Engine::FindObjectOfType<Core::DigEffect::DigEffectController>(true));
        l.CreateDigEffect = [effects](const Engine::Vector3& point, const Engine::Quaternion& rotation) {
            if (auto* e = effects.Get()) {
                e->CreateDigEffect(point, rotation);
            }
        };
    }
    if (!l.BatteryValue) {
        l.BatteryValue = [battery] { return battery ? battery->Value() : 0.0f; };
    }
}

} // namespace Trevik::Lunvar
