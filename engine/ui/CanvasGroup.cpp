/*
 * Answers which alpha, interactability and raycast blocking hold at an object by walking up its
 * parents on each query, with nothing cached. The three queries share one walker and differ in
 * their callback: alpha multiplies through the groups reached, while the flags end the walk at the
 * first false. With no enabled group on the way the answers are 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::CanvasGroup, "Engine.UI.CanvasGroup")
    .Module("Engine")
    .Field("m_Alpha", &Engine::UI::CanvasGroup::m_Alpha)
    .Field("m_Interactable", &Engine::UI::CanvasGroup::m_Interactable)
    .Field("m_BlocksRaycasts", &Engine::UI::CanvasGroup::m_BlocksRaycasts)
    .Field("m_IgnoreParentGroups", &Engine::UI::CanvasGroup::m_IgnoreParentGroups);

namespace Engine::UI {

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `f` returns false to stop.
template <typename F> void ForGroups(const Object& object, F&& f) {
    for (const Object* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group counts for nothing, and its ignoreParentGroups does not end the
            // walk either.
            if (!g->enabled()) {
                continue;
            }
            if (!f(*g)) {
                return;
            }
            // Only noted here and acted on after the loop, so other groups on the same object
            // still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}
} // namespace

// Alpha only changes what is drawn (fades set it every frame): no new layout.
void CanvasGroup::SetAlpha(float alpha) { m_Alpha = alpha; }

void CanvasGroup::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    UISystem::MarkDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    m_BlocksRaycasts = blocks;
    UISystem::MarkDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    m_IgnoreParentGroups = ignore;
    UISystem::MarkDirty();
}

float CanvasGroup::EffectiveAlpha(const Object& object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        // Nested fades compound: 0.5 inside 0.5 gives 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Object& object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // Plain assignment is enough to and the flags, because returning false ends the walk and
        // no later group can set it back to true.
        allowed = g.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Object& object) {
    bool blocks = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

void CanvasGroup::OnEnable() {
    UISystem::MarkDirty();
}
void CanvasGroup::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace Engine::UI
