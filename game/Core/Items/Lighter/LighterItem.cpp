/*
 * Takes a placed lamp from its support checks to its removal. While it is supported, SwitchOn and
 * SwitchOff just toggle the game object. Once Update finds no terrain in reach, the lamp gets a
 * Rigidbody, flickers through chained tweens and ends in DestroyIt, which SwitchOn can also reach
 * directly. DestroyIt reports to the controller, which may then light other lamps.
 */
#include "Core/Items/Lighter/LighterItem.h"

#include <array>

#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Items/Lighter/PointLightController.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"

using Core::Items::Lighter::LighterItem;

DIGSITE_TYPE(Core::Items::Lighter::LighterItem, "Core.Items.Lighter.LighterItem");

namespace Core::Items::Lighter {

namespace {
bool AnyWithin(const Engine::Vector3& position, float radius, const char* layer) {
    // One slot is enough, because the callers ask only whether something is in reach, not what or
    // how much.
    std::array<Engine::Collider*, 1> found{};
    return Engine::Physics::OverlapSphereNonAlloc(position, radius, found, Engine::Layers::GetMask({layer})) > 0;
}
} // namespace

void LighterItem::Awake() {
    m_Light = Engine::Ref<Engine::Light>(gameObject().GetComponent<Engine::Light>());
}

void LighterItem::Init(std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer,
                       std::weak_ptr<PointLightController> controller) {
    m_ObjectDestroyer = std::move(destroyer);
    m_PointLightController = std::move(controller);
}

void LighterItem::SwitchOff() {
    if (gameObject().activeSelf()) {
        gameObject().SetActive(false);
    }
}

void LighterItem::SwitchOn() {
    if (gameObject().activeSelf()) {
        return;
    }
    // Support is tested before activation. On failure DestroyIt calls the controller's Remove,
    // possibly while an outer Remove is still walking its lamps.
    if (!AnyWithin(transform().position(), kSupportRadius, "Default")) {
        DestroyIt();
        return;
    }
    gameObject().SetActive(true);
}

void LighterItem::Update() {
    if (m_IsPhysics) {
        return;
    }
    if (AnyWithin(transform().position(), kSupportRadius, "Terrain")) {
        return;
    }
    // Raised before the fall, so the controller's Remove no longer picks this lamp for relighting.
    m_IsDestroying = true;
    if (!gameObject().GetComponent<Engine::Rigidbody>()) {
        gameObject().AddComponent<Engine::Rigidbody>();
    }
    // From now on Update returns at once, so the flicker chain starts a single time.
    m_IsPhysics = true;
    Flicker(0);
}

void LighterItem::Flicker(int step) {
    Engine::Ref<LighterItem> self(this);
    if (step >= kFlickerSteps) {
        Engine::Tweens::DelayedCall(kRemoveDelay, [self] {
            if (self) {
                self->DestroyIt();
            }
        }).SetLink(this);
        return;
    }
    Engine::Ref<Engine::Light> light = m_Light;
    // Even steps aim at 0, odd ones at 1. Steps 0 to 8 take 9 * 0.03 = 0.27 seconds and end dark;
    // removal follows 3 seconds later.
    const float target = step % 2 == 0 ? 0.0f : 1.0f;
    Engine::Tweens::To([light] { return light ? light->intensity() : 0.0f; },
                       [light](float v) {
                           if (light) {
                               light->SetIntensity(v);
                           }
                       },
                       target, kFlickerStep)
        .SetLink(this)
        .OnComplete([self, step] {
            if (self) {
                self->Flicker(step + 1);
            }
        });
}

void LighterItem::DestroyIt() {
    if (m_Removed) {
        return;
    }
    // Set before the calls below, so a second request, such as the delayed one, does nothing.
    m_Removed = true;
    m_IsDestroying = true;
    SwitchOff();
    if (auto controller = m_PointLightController.lock()) {
        controller->Remove(this);
    }
    if (m_ObjectDestroyer) {
        m_ObjectDestroyer->Destroy(&gameObject());
    } else {
        Engine::Destroy(&gameObject());
    }
}

} // namespace Core::Items::Lighter
