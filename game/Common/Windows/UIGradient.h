#pragma once
// Tints its graphic's vertices with a two-colour linear gradient at an angle (degrees, -180 to 180);
// with ignoreRatio the angle is taken in the unit square instead of on the rectangle.
#include "engine/reflect/Type.h"
#include "engine/ui/MeshEffect.h"

namespace Common::Windows {

class UIGradient : public Engine::UI::BaseMeshEffect {
    DIGSITE_REFLECTED;

public:
    void ModifyMesh(Engine::UI::VertexHelper& mesh) override;

    [[nodiscard]] const Engine::Color& Color1() const { return m_color1; }
    void SetColor1(const Engine::Color& c);
    [[nodiscard]] const Engine::Color& Color2() const { return m_color2; }
    void SetColor2(const Engine::Color& c);
    [[nodiscard]] float Angle() const { return m_angle; }
    void SetAngle(float degrees);
    [[nodiscard]] bool IgnoreRatio() const { return m_ignoreRatio; }
    void SetIgnoreRatio(bool ignore);

private:
    Engine::Color m_color1 = Engine::Color::White();
    Engine::Color m_color2 = Engine::Color::White();
    float m_angle = 0;
    bool m_ignoreRatio = true;
};

} // namespace Common::Windows
