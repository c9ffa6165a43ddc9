/*
 * Swaps a treasure's renderers between their own materials and a shared highlight material. Init
 * records the originals and the query that permits lighting; SetHighlight then combines the
 * request with that query and touches the renderers only when the result changes.
 */
#include "Core/BigTreasure/BigTreasureHighlightView.h"

#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"

using Core::Highlight::View::BigTreasureHighlightView;

DIGSITE_TYPE(Core::Highlight::View::BigTreasureHighlightView, "Core.Highlight.View.BigTreasureHighlightView")
    .Field("m_HighlightMaterial", &BigTreasureHighlightView::m_HighlightMaterial)
    .Field("m_Renderers", &BigTreasureHighlightView::m_Renderers);

namespace Core::Highlight::View {

// Must run while the original materials are still on the renderers, because whatever it finds
// there is what SetHighlight later puts back.
void BigTreasureHighlightView::Init(std::function<bool()> isCanCollect) {
    m_IsCanCollect = std::move(isCanCollect);
    m_Originals.clear();
    for (const auto& r : m_Renderers) {
        // A missing renderer still stores a null, which keeps m_Originals aligned by index with
        // m_Renderers.
        m_Originals.push_back(r ? r->sharedMaterial() : nullptr);
    }
}

void BigTreasureHighlightView::SetHighlight(bool on) {
    // Before Init the query is empty, so the result is false and nothing changes. The query is
    // asked only during this call: a lit treasure that stops being collectable goes dark at the
    // next call, even one passing true.
    const bool lit = on && m_IsCanCollect && m_IsCanCollect();
    if (lit == m_IsHighlighted) {
        return;
    }
    m_IsHighlighted = lit;
    const Engine::MaterialPtr highlight = lit ? Engine::Materials::Load(m_HighlightMaterial) : nullptr;
    for (size_t i = 0; i < m_Renderers.size(); ++i) {
        auto* r = m_Renderers[i].Get();
        // A renderer appended after Init has no recorded original, so the null skips it when the
        // light goes off.
        const Engine::MaterialPtr material = lit ? highlight : (i < m_Originals.size() ? m_Originals[i] : nullptr);
        if (r && material) {
            r->SetSharedMaterial(material);
        }
    }
}

} // namespace Core::Highlight::View
