/*
 * Lights the group of objects that belongs to the mark under the aim. Every update AimedMark turns
 * the raycast into a mark or null, and OnUpdate compares it with m_LastSelected to decide which
 * groups to switch. The switch itself is a swap of shared materials in HighlightGroupView, which
 * needs Awake to have saved the original first.
 */
#include "Core/PlayerControls/HighlightController.h"

#include <glm/glm.hpp>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/PlayerControls/PlayerInteraction.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

using Core::Highlight::HighlightController;
using Core::Highlight::View::HighlightGroupView;

DIGSITE_TYPE(Core::Highlight::View::HighlightGroupView, "Core.Highlight.View.HighlightGroupView")
    .Field("m_HighlightMaterial", &HighlightGroupView::m_HighlightMaterial)
    .Field("m_Renderers", &HighlightGroupView::m_Renderers);
DIGSITE_TYPE(Core::Highlight::HighlightMark, "Core.Highlight.HighlightMark")
    .Field("Group", &Core::Highlight::HighlightMark::Group);
DIGSITE_TYPE(Core::Highlight::HighlightController, "Core.Highlight.HighlightController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_RaycastController", &HighlightController::m_RaycastController, Tessel::Inject{});

namespace Core::Highlight {

// Only the first present renderer's material is saved, and unlighting puts it on the whole group,
// so the renderers of one group are expected to share a material.
void View::HighlightGroupView::Awake() {
    for (const auto& r : m_Renderers) {
        if (r) {
            m_Original = r->sharedMaterial();
            break;
        }
    }
}

void View::HighlightGroupView::SetHighlight(bool on) {
    m_IsHighlighted = on;
    const Engine::MaterialPtr material = on ? Engine::Materials::Load(m_HighlightMaterial) : m_Original;
    for (const auto& r : m_Renderers) {
        // With no material to apply, as when Awake found no renderer, the renderers keep what they
        // have, though m_IsHighlighted still changes.
        if (r && material) {
            r->SetSharedMaterial(material);
        }
    }
}

void HighlightController::Init() {
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
}

void HighlightController::OnSelect(HighlightMark& mark) {
    if (auto* group = mark.Group.Get()) {
        group->SetHighlight(true);
    }
}

void HighlightController::OnDeselect(HighlightMark& mark) {
    if (auto* group = mark.Group.Get()) {
        group->SetHighlight(false);
    }
}

HighlightMark* HighlightController::AimedMark() {
    Engine::RaycastHit hit;
    if (!m_RaycastController || !m_RaycastController->GetRaycast(hit)) {
        return nullptr;
    }
    // Terrain or a barrier hit by the aim ends the search here, so a mark on such an object is not
    // considered.
    if (hit.layer == Engine::Layers::Terrain || hit.layer == Engine::Layers::Barrier) {
        return nullptr;
    }
    auto* owner = hit.bodyObject ? hit.bodyObject.Get() : hit.gameObject.Get();
    auto* mark = owner ? owner->GetComponent<HighlightMark>() : nullptr;
    if (!mark) {
        return nullptr;
    }
    // Only objects that can be bought have a distance limit, measured from the player's position
    // to the owner's and not to the hit point. Without a movement controller the limit is not
    // applied.
    if (owner->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>() && m_MovementController &&
        glm::distance(m_MovementController->transform().position(), owner->transform().position()) >
            Core::Player::PlayerInput::PlayerInteraction::kBuyDistance) {
        return nullptr;
    }
    return mark;
}

void HighlightController::OnUpdate() {
    HighlightMark* mark = AimedMark();
    HighlightMark* last = m_LastSelected.Get();
    if (!mark) {
        if (last) {
            // Leaving all marks unlights the last group and forgets it, so aiming at the same mark
            // again lights it anew.
            OnDeselect(*last);
        }
        m_LastSelected = {};
        return;
    }
    if (mark == last) {
        return;
    }
    // Two marks of one group share the light: switching between them keeps the group lit.
    const bool sameGroup = last && last->Group && last->Group == mark->Group;
    if (!sameGroup) {
        OnSelect(*mark);
        if (last) {
            OnDeselect(*last);
        }
    }
    // Updated even when the group stayed lit, so that the next comparison starts from the mark now
    // under the aim.
    m_LastSelected = Engine::Ref<HighlightMark>(mark);
}

} // namespace Core::Highlight
