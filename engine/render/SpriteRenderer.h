#pragma once
// A 2D sprite in the world: the sprite's image on a quad in its object's x-y plane, sized by the sprite's
// pixels per unit around its pivot, tinted by a colour and blended by its alpha, unlit and seen from both
// sides. Without a sprite it draws a plain one-unit quad of its colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class SpriteRenderer final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] static const std::vector<SpriteRenderer*>& allRenderers();

    [[nodiscard]] const UI::SpritePtr& sprite() const { return m_Sprite; }
    void SetSprite(UI::SpritePtr sprite) { m_Sprite = std::move(sprite); }
    [[nodiscard]] const Color& color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }

    // The drawn quad (a unit quad centred on the origin) placed in the world: the object's matrix times the
    // sprite's size in units, moved so that the pivot sits on the object's position.
    [[nodiscard]] Matrix4x4 QuadToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    UI::SpritePtr m_Sprite;
    Color m_Color = Color::White();
};

} // namespace Engine
