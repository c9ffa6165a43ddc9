/*
 * Turns the aim raycast into a light on one big treasure. OnUpdate resolves the hit to a treasure,
 * filters it through Counts and compares it with m_LastSelected, so lights change only when the
 * selection does. Without the raycast or treasure controller no new treasure can be picked.
 */
#include "Core/PlayerControls/BigTreasureHighlightController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Treasure/TreasureController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

using Core::Highlight::BigTreasureHighlightController;

DIGSITE_TYPE(Core::Highlight::BigTreasureHighlightController, "Core.Highlight.BigTreasureHighlightController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1505))
    .Field("m_RaycastController", &BigTreasureHighlightController::m_RaycastController, Tessel::Inject{})
    .Field("m_TreasureController", &BigTreasureHighlightController::m_TreasureController, Tessel::Inject{});

namespace Core::Highlight {

namespace {
void Light(Trevik::Lunvar::BigTreasure& treasure, bool on) {
    if (auto* view = treasure.HighlightView()) {
        view->SetHighlight(on);
    }
}
} // namespace

// Two conditions must hold together: the object is on the Treasure layer and its id has a config.
// The test is applied to a fresh hit and again to the previous treasure before its light is
// touched.
bool BigTreasureHighlightController::Counts(const Trevik::Lunvar::BigTreasure& treasure) const {
    return treasure.gameObject().layer() == Engine::Layers::Treasure && m_TreasureController &&
           m_TreasureController->GetTreasureConfig(treasure.TreasureId) != nullptr;
}

void BigTreasureHighlightController::OnUpdate() {
    Trevik::Lunvar::BigTreasure* hitTreasure = nullptr;
    Engine::RaycastHit hit;
    if (m_RaycastController && m_RaycastController->GetRaycast(hit) && hit.layer == Engine::Layers::Treasure) {
        // When the hit has a body, the treasure is looked up on the body's object, otherwise on
        // the hit object itself. The owner can therefore differ from the object hit, and Counts
        // tests the owner's own layer.
        Engine::Object* owner = hit.bodyObject ? hit.bodyObject.Get() : hit.gameObject.Get();
        Trevik::Lunvar::BigTreasure* candidate = owner ? owner->GetComponent<Trevik::Lunvar::BigTreasure>() : nullptr;
        if (candidate && Counts(*candidate)) {
            hitTreasure = candidate;
        }
    }
    Trevik::Lunvar::BigTreasure* last = m_LastSelected.Get();
    // Staying on the same treasure matches neither this branch nor the one below, so its view is
    // not called again.
    if (hitTreasure && hitTreasure != last) {
        if (last && Counts(*last)) {
            Light(*last, false);
        }
        Light(*hitTreasure, true);
        m_LastSelected = Engine::Ref<Trevik::Lunvar::BigTreasure>(hitTreasure);
        return;
    }
    // With nothing aimed at, the previous treasure is released if it still counts or has become
    // inactive. One that is active but no longer counts stays remembered, with its light left
    // alone.
    if (!hitTreasure && last && (Counts(*last) || !last->gameObject().activeInHierarchy())) {
        Light(*last, false);
        m_LastSelected = {};
    }
}

} // namespace Core::Highlight
