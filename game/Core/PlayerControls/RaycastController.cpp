/*
 * Finds what the camera looks at and tells the aimed marker when aim arrives and leaves. Update
 * and GetRaycast both go through PerformRaycast, which casts at most once per frame index and
 * caches the hit, so callers in one frame share one result whichever comes first.
 */
#include "Core/PlayerControls/RaycastController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"

using Core::RaycastController::RaycastController;

DIGSITE_TYPE(Core::RaycastController::RaycastMark, "Core.RaycastController.RaycastMark");
DIGSITE_TYPE(Core::RaycastController::RaycastController, "Core.RaycastController.RaycastController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(50))
    .Field("m_MaxDistance", &RaycastController::m_MaxDistance);

namespace Core::RaycastController {

Korvex::OperationStatus RaycastController::Initing() {
    m_CameraLook = Engine::Ref<Trevik::CameraLook>(Engine::FindObjectOfType<Trevik::CameraLook>(true));
    m_Layers = Engine::Layers::GetMask({"Terrain", "Interactive", "Treasure", "Barrier"});
    return Korvex::OperationStatus::Success();
}

void RaycastController::Update() {
    PerformRaycast();
}

// The hit is overwritten even when the result is false: with an empty one after a miss, or with
// the real object when its layer is not an aim layer.
bool RaycastController::GetRaycast(Engine::RaycastHit& hit) {
    PerformRaycast();
    hit = m_RaycastHit;
    return m_IsHit;
}

void RaycastController::PerformRaycast() {
    const int64_t frame = Engine::Time::frameIndex();
    if (frame == m_CastFrame) {
        return;
    }
    // The frame is marked before the camera test, so a frame without a camera is spent too and the
    // previous result stays in place.
    m_CastFrame = frame;
    if (!m_CameraLook) {
        return;
    }
    // Covers a cast made before Initing has filled the mask.
    if (m_Layers == 0) {
        m_Layers = Engine::Layers::GetMask({"Terrain", "Interactive", "Treasure", "Barrier"});
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(m_CameraLook->GetCameraPosition(), m_CameraLook->GetRotation(), hit, m_MaxDistance)) {
        m_IsHit = false;
        m_RaycastHit = Engine::RaycastHit{};
        DropMark();
        return;
    }
    // The ray itself takes no layer mask, so a nearer object on another layer blocks the view
    // instead of being looked through. Layer 10 tests bit 1 << 10; the & 31 keeps the shift within
    // the 32 bits.
    m_IsHit = (m_Layers & (1u << static_cast<uint32_t>(hit.layer & 31))) != 0;
    m_RaycastHit = hit;
    auto* mark = hit.gameObject ? hit.gameObject->GetComponent<RaycastMark>() : nullptr;
    if (!mark) {
        DropMark();
        return;
    }
    // The same marker as last time gets no second call, so OnRaycast fires on changes of aim and
    // not every frame.
    if (mark == m_RaycastMark.Get()) {
        return;
    }
    DropMark();
    m_RaycastMark = Engine::Ref<RaycastMark>(mark);
    mark->SetRaycasted(true);
}

void RaycastController::DropMark() {
    if (auto* mark = m_RaycastMark.Get()) {
        // Cleared before the marker is told, so a listener that causes another DropMark finds
        // nothing left to drop.
        m_RaycastMark = {};
        mark->SetRaycasted(false);
    }
}

} // namespace Core::RaycastController
