#pragma once
// Alpha, interactability and raycast blocking for an object and everything below it. Each value is
// combined with the groups above it (alpha multiplied, the flags and-ed) unless the group ignores its
// parent groups.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {

class CanvasGroup final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] float alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    [[nodiscard]] bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    [[nodiscard]] bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined values at `object` (its own groups and those above it), read now.
    [[nodiscard]] static float EffectiveAlpha(const Object& object);
    [[nodiscard]] static bool AllowsInteraction(const Object& object);
    [[nodiscard]] static bool BlocksRaycasts(const Object& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine::UI
