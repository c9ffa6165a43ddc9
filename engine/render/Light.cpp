/*
 * Keeps the one list of enabled lights, which OnEnable and OnDisable fill and empty and
 * allLights() exposes, and registers the light's fields for reflection.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ComponentList.h"

namespace Engine {

namespace {
Render::ComponentList<Light>& List() {
    static Render::ComponentList<Light> list;
    return list;
}
} // namespace

const std::vector<Light*>& Light::allLights() { return List().items(); }

void Light::SetSpotAngle(float degrees) {
    // NaN and infinities leave the old angle in place, as clamp would pass NaN through; 200
    // becomes 179.
    if (std::isfinite(degrees)) {
        m_SpotAngle = std::clamp(degrees, 1.0f, 179.0f);
    }
}

void Light::OnEnable() { List().Add(this); }
void Light::OnDisable() { List().Remove(this); }

} // namespace Engine

DIGSITE_TYPE(Engine::Light, "Engine.Light")
    .Module("Engine")
    .Field("m_Type", &Engine::Light::m_Type)
    .Field("m_Color", &Engine::Light::m_Color)
    .Field("m_Intensity", &Engine::Light::m_Intensity)
    .Field("m_Range", &Engine::Light::m_Range)
    .Field("m_SpotAngle", &Engine::Light::m_SpotAngle);
