#pragma once
// A light of the forward renderer: one directional light (the first enabled one), point lights (the
// nearest ones to each drawn object light it) and spot lights (the flashlight). No shadows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] static const std::vector<Light*>& allLights();

    [[nodiscard]] LightType type() const { return m_Type; }
    void SetType(LightType t) { m_Type = t; }
    [[nodiscard]] const Color& color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    [[nodiscard]] float intensity() const { return m_Intensity; }
    void SetIntensity(float v) { m_Intensity = v < 0 ? 0 : v; }
    // World units; point and spot lights fade to nothing at this distance.
    [[nodiscard]] float range() const { return m_Range; }
    void SetRange(float v) { m_Range = v < 0 ? 0 : v; }
    // The full opening of a spot light's cone, in degrees (1..179).
    [[nodiscard]] float spotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float degrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_Type = LightType::Point;
    Color m_Color = Color::White();
    float m_Intensity = 1;
    float m_Range = 10;
    float m_SpotAngle = 30;
};

} // namespace Engine
