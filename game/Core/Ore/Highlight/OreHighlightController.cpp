/*
 * Highlights the ore piece the player aims at and shows its name in the HUD hint. Each update
 * turns the current raycast hit into a LootView, checks that it is a known ore and compares it
 * with the piece selected last, so Select and Deselect run on changes and not on every frame. Init
 * must have found the raycast controller and the hint; without the first nothing gets selected,
 * without the second only the highlight appears.
 */
#include "Core/Ore/Highlight/OreHighlightController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/OreDatabase.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Type.h"

using Core::Ore::OreHighlightController;

DIGSITE_TYPE(Core::Ore::OreHighlightController, "Core.Ore.OreHighlightController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_OreConfigController", &OreHighlightController::m_OreConfigController, Tessel::Inject{})
    .Field("m_OreDatabase", &OreHighlightController::m_OreDatabase, Tessel::Inject{})
    .Field("m_MainWindowController", &OreHighlightController::m_MainWindowController, Tessel::Inject{});

namespace Core::Ore {

namespace {
// Layer 8 is the ground and 12 the barriers: never loot.
constexpr int kGroundLayer = 8;
constexpr int kBarrierLayer = 12;
} // namespace

void OreHighlightController::Init() {
    auto* hud = m_MainWindowController.Get();
    auto* main = hud ? hud->MainWindow() : nullptr;
    // A hint that is already set is kept, as is the raycast controller below, so both can be
    // assigned before Init.
    if (main && !m_Hint) {
        m_Hint = main->Hint;
    }
    if (!m_RaycastController) {
        m_RaycastController = Engine::Ref<Core::RaycastController::RaycastController>(
            Engine::FindObjectOfType<Core::RaycastController::RaycastController>(true));
    }
}

// Null means "no loot here" and covers a missing object, the two excluded layers and an object
// without a LootView.
LootView* OreHighlightController::LootOf(Engine::Object* object) {
    if (!object || object->layer() == kGroundLayer || object->layer() == kBarrierLayer) {
        return nullptr;
    }
    return object->GetComponent<LootView>();
}

// Two lookups must succeed: the database gives the view's ore id, and the configuration must have
// a row for that id. Other loot fails one of them.
bool OreHighlightController::IsOre(const LootView& view) const {
    const auto* database = m_OreDatabase.Get();
    const auto* element = database ? database->Find(view) : nullptr;
    return element && m_OreConfigController && m_OreConfigController->Find(element->ore_id);
}

void OreHighlightController::OnUpdate() {
    Engine::RaycastHit hit;
    auto* raycast = m_RaycastController.Get();
    LootView* aimed = nullptr;
    if (raycast && raycast->GetRaycast(hit)) {
        // The body's object is preferred over the object that was hit, so a hit on a part of a
        // body leads to the LootView on the body itself.
        aimed = LootOf(hit.bodyObject ? hit.bodyObject.Get() : hit.gameObject.Get());
    }
    LootView* last = m_LastSelected.Get();
    if (aimed) {
        if (aimed != last && IsOre(*aimed)) {
            // The old piece is deselected before the new one is selected because both share one
            // hint: in the reverse order, Hide would remove the name just shown.
            if (last && IsOre(*last)) {
                Deselect(*last);
            }
            Select(*aimed);
            m_LastSelected = Engine::Ref<LootView>(aimed);
        }
        return;
    }
    // A piece that has become inactive is released even when IsOre no longer recognises it, so its
    // hint does not stay on screen.
    if (last && (IsOre(*last) || !last->gameObject().activeInHierarchy())) {
        Deselect(*last);
        m_LastSelected = {};
    }
}

void OreHighlightController::Select(LootView& view) {
    if (auto* group = view.GetComponent<Core::Highlight::View::HighlightView>()) {
        group->SetHighlight(true);
    }
    // The lookup is repeated because the hint needs the row's localization key; when it fails, the
    // highlight stays on without a text.
    const auto* element = m_OreDatabase ? m_OreDatabase->Find(view) : nullptr;
    const auto* ore = element && m_OreConfigController ? m_OreConfigController->Find(element->ore_id) : nullptr;
    if (auto* hint = m_Hint.Get(); hint && ore) {
        hint->Show(ore->view.localization_key.ToString());
    }
}

// Needs no ore lookup, so it also works for a view that the database no longer knows.
void OreHighlightController::Deselect(LootView& view) {
    if (auto* group = view.GetComponent<Core::Highlight::View::HighlightView>()) {
        group->SetHighlight(false);
    }
    if (auto* hint = m_Hint.Get()) {
        hint->Hide();
    }
}

} // namespace Core::Ore
