/*
 * Lights a world object by swapping the shared material of a renderer found among its children,
 * and puts back the material that renderer had when the view was set up. HighlightView chooses
 * between two lit materials by asking the loot view, which calls back so that a lit view can
 * choose again. BigTreasureHighlightView ignores highlight calls until Init has run, and asks the
 * supplied function on each call whether it may light up. Both remember the requested state apart
 * from the material shown, so a later change in the treasure can be applied without a new aim.
 */
#include "Core/PlayerControls/HighlightViews.h"

#include "Core/Ore/LootView.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

using Core::Highlight::View::BigTreasureHighlightView;
using Core::Highlight::View::HighlightView;

DIGSITE_TYPE(Core::Highlight::View::HighlightView, "Core.Highlight.View.HighlightView")
    .Field("m_HighlightMaterial", &HighlightView::m_HighlightMaterial)
    .Field("m_BlockHighlightMaterial", &HighlightView::m_BlockHighlightMaterial)
    .Field("m_IsLoot", &HighlightView::m_IsLoot);
DIGSITE_TYPE(Core::Highlight::View::BigTreasureHighlightView, "Core.Highlight.View.BigTreasureHighlightView")
    .Field("m_HighlightMaterial", &BigTreasureHighlightView::m_HighlightMaterial)
    .Field("m_IsLoot", &BigTreasureHighlightView::m_IsLoot);

namespace Core::Highlight::View {

void HighlightView::Awake() {
    if (auto* renderer = GetComponentInChildren<Engine::MeshRenderer>(true)) {
        m_Renderer = Engine::Ref<Engine::MeshRenderer>(renderer);
        m_OriginalMaterial = renderer->sharedMaterial();
    }
    if (m_IsLoot) {
        if (auto* loot = GetComponent<Core::Ore::LootView>()) {
            m_LootView = Engine::Ref<Core::Ore::LootView>(loot);
            Engine::Ref<HighlightView> self(this);
            // The callback captures a handle and tests it on each call, so it does nothing once
            // the view is gone.
            loot->SetCanCollectAction([self] {
                if (auto* view = self.Get()) {
                    view->CanCollect();
                }
            });
        }
    }
}

void HighlightView::OnDestroy() {
    if (auto* loot = m_LootView.Get()) {
        loot->SetCanCollectAction(nullptr);
    }
}

// No loot view counts as not uncovered, so an object marked m_IsLoot without a LootView lights
// with the blocked material.
bool HighlightView::IsUncovered() const {
    auto* loot = m_LootView.Get();
    return loot && loot->IsCanCollect();
}

// A null material leaves the current one in place, which covers a view that found no renderer or a
// material that did not load.
void HighlightView::Show(const Engine::MaterialPtr& material) {
    if (auto* renderer = m_Renderer.Get(); renderer && material) {
        renderer->SetSharedMaterial(material);
    }
}

// The flag is set before any material is chosen, because CanCollect reads it to decide whether a
// refresh is due.
void HighlightView::SetHighlight(bool on) {
    m_IsHighlighted = on;
    if (!on) {
        Show(m_OriginalMaterial);
        return;
    }
    // With m_IsLoot false the loot is never asked and the normal material is used. With m_IsLoot
    // true and IsCanCollect() false, buried is true and "HighlightBlocked" is loaded by default.
    const bool buried = m_IsLoot && !IsUncovered();
    Show(Engine::Materials::Load(buried ? m_BlockHighlightMaterial : m_HighlightMaterial));
}

// An unlit view needs no change here: the next SetHighlight(true) asks IsUncovered itself.
void HighlightView::CanCollect() {
    if (m_IsHighlighted) {
        Show(Engine::Materials::Load(IsUncovered() ? m_HighlightMaterial : m_BlockHighlightMaterial));
    }
}

void BigTreasureHighlightView::Init(std::function<bool()> isTakeAvailable,
                                    std::function<void()> onTakeAvailable) {
    m_IsTakeAvailable = std::move(isTakeAvailable);
    m_TreasureOnTakeAvailable = std::move(onTakeAvailable);
    Engine::Ref<BigTreasureHighlightView> self(this);
    auto treasure = m_TreasureOnTakeAvailable;
    // The treasure's callback runs first, so the refresh after it sees any state that callback
    // changed. It is captured by value and the view by handle, so this function can be copied out
    // and still run after the view is gone.
    m_OnTakeAvailable = [treasure, self] {
        if (treasure) {
            treasure();
        }
        if (auto* view = self.Get()) {
            view->OnTakeAvailable();
        }
    };
    if (auto* renderer = GetComponentInChildren<Engine::MeshRenderer>(true)) {
        m_Renderer = Engine::Ref<Engine::MeshRenderer>(renderer);
        m_OriginalMaterial = renderer->sharedMaterial();
    }
    m_IsInit = true;
}

void BigTreasureHighlightView::OnDestroy() {
    // The treasure's own part stays; this view's refresh goes with it.
    m_OnTakeAvailable = m_TreasureOnTakeAvailable;
}

void BigTreasureHighlightView::SetHighlight(bool on) {
    if (!m_IsInit) {
        return;
    }
    m_IsHighlighted = on;
    auto* renderer = m_Renderer.Get();
    if (!renderer) {
        return;
    }
    // A request to light a treasure that can't be taken yet keeps the original material but leaves
    // m_IsHighlighted true. When OnTakeAvailable repeats the call with that flag, the same test
    // passes and the light comes on without a new aim.
    const bool lit = on && m_IsTakeAvailable && m_IsTakeAvailable();
    const Engine::MaterialPtr material =
        lit ? Engine::Materials::Load(m_HighlightMaterial) : m_OriginalMaterial;
    if (material) {
        renderer->SetSharedMaterial(material);
    }
}

void BigTreasureHighlightView::OnTakeAvailable() {
    SetHighlight(m_IsHighlighted);
}

} // namespace Core::Highlight::View
