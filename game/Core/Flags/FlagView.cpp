/*
 * Watches the terrain inside a box at the flag and makes the flag fall once none is left. Init
 * must come first; from then on Update repeats the overlap query only when the flag moved or
 * nearby geometry changed. An empty box leads to Fall, which turns on physics, has the controller
 * drop the saved entry and schedules DestroyIt.
 */
#include "Core/Flags/FlagView.h"

#include "Common/Spawner/ObjectDestroyer.h"
#include "Core/Flags/FlagController.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tweens.h"

using Core::Flags::FlagView;

DIGSITE_TYPE(Core::Flags::FlagView, "Core.Flags.FlagView")
    .Field("m_CheckRadiusOffsetPosition", &FlagView::m_CheckRadiusOffsetPosition)
    .Field("m_CheckRadius", &FlagView::m_CheckRadius);

namespace Core::Flags {

void FlagView::Awake() {
    m_TerrainLayer = Engine::Layers::GetMask({"Terrain"});
}

void FlagView::Init(std::shared_ptr<Common::Spawner::ObjectDestroyer> destroyer, Engine::Ref<FlagController> controller,
                    int32_t id) {
    // The id is set here because Remove() later finds the saved entry by it. While the flag stands
    // its collider is a trigger, so it blocks nothing.
    m_ObjectDestroyer = std::move(destroyer);
    m_FlagController = std::move(controller);
    Id = id;
    m_BoxCollider = Engine::Ref<Engine::BoxCollider>(gameObject().GetComponent<Engine::BoxCollider>());
    if (m_BoxCollider) {
        m_BoxCollider->SetIsTrigger(true);
    }
    m_IsInit = true;
}

void FlagView::Update() {
    if (!m_IsInit || m_IsPhysics) {
        return;
    }
    const Engine::Quaternion rotation = transform().rotation();
    // The offset is added in world axes and doesn't turn with the flag.
    const Engine::Vector3 center = transform().position() + m_CheckRadiusOffsetPosition;
    // The query takes half extents: the default size of 0.5 gives 0.25 to each side of the centre.
    const Engine::Vector3 half = m_CheckRadius * 0.5f;
    // Exact comparison is right here, since the stored values are plain copies: an unmoved flag
    // matches, and the smallest move forces a new query.
    if (m_IsChecked && center == m_CheckedCenter && half == m_CheckedHalf && rotation == m_CheckedRotation &&
        !Engine::Physics::GeometryChangedSince(m_CheckStamp, center, half, rotation, m_TerrainLayer)) {
        // Nothing near it changed up to now: the next frame looks only at what changes after this one.
        m_CheckStamp = Engine::Physics::GeometryStamp();
        return;
    }
    // Only whether anything was found matters, so a buffer of two is enough.
    const int found = Engine::Physics::OverlapBoxNonAlloc(center, half, m_Buffer, rotation, m_TerrainLayer);
    m_IsChecked = true;
    m_CheckStamp = Engine::Physics::GeometryStamp();
    m_CheckedCenter = center;
    m_CheckedHalf = half;
    m_CheckedRotation = rotation;
    if (found > 0) {
        return;
    }
    Fall();
}

void FlagView::Fall() {
    m_IsDestroying = true;
    if (m_BoxCollider) {
        m_BoxCollider->SetIsTrigger(false);
    }
    if (!gameObject().GetComponent<Engine::Rigidbody>()) {
        gameObject().AddComponent<Engine::Rigidbody>();
    }
    // Stops Update() from checking again, so Fall() runs once per flag.
    m_IsPhysics = true;
    if (m_FlagController) {
        m_FlagController->Remove(*this);
    }
    // The object may be gone before the delay ends, so the callback goes through a Ref.
    Engine::Ref<FlagView> self(this);
    Engine::Tweens::DelayedCall(kRemoveDelay, [self] {
        if (self) {
            self->DestroyIt();
        }
    }).SetLink(this);
}

void FlagView::DestroyIt() {
    m_IsDestroying = true;
    if (m_ObjectDestroyer) {
        m_ObjectDestroyer->Destroy(&gameObject());
    } else {
        Engine::Destroy(&gameObject());
    }
}

} // namespace Core::Flags
