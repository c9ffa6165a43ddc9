#include "Core/PlayerControls/HighlightViews.h"

#include "Core/Ore/LootView.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

using Core::Highlight::View::HighlightView;

DIGSITE_TYPE(Core::Highlight::View::HighlightView, "Core.Highlight.View.HighlightView")
    .Field("m_HighlightMaterial", &HighlightView::m_HighlightMaterial)
    .Field("m_BlockHighlightMaterial", &HighlightView::m_BlockHighlightMaterial)
    .Field("m_IsLoot", &HighlightView::m_IsLoot);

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

bool HighlightView::IsUncovered() const {
    auto* loot = m_LootView.Get();
    return loot && loot->IsCanCollect();
}

void HighlightView::Show(const Engine::MaterialPtr& material) {
    if (auto* renderer = m_Renderer.Get(); renderer && material) {
        renderer->SetSharedMaterial(material);
    }
}

void HighlightView::SetHighlight(bool on) {
    m_IsHighlighted = on;
    if (!on) {
        Show(m_OriginalMaterial);
        return;
    }
    const bool buried = m_IsLoot && !IsUncovered();
    Show(Engine::Materials::Load(buried ? m_BlockHighlightMaterial : m_HighlightMaterial));
}

void HighlightView::CanCollect() {
    if (m_IsHighlighted) {
        Show(Engine::Materials::Load(IsUncovered() ? m_HighlightMaterial : m_BlockHighlightMaterial));
    }
}

} // namespace Core::Highlight::View
