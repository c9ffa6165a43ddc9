/*
 * Passes the loading value, its maximum and the version text on to the slider and label bound
 * through the reflected fields; a setter whose widget is not bound does nothing, so a screen may
 * leave out either one.
 */
#include "App/Core/Scene/StartScreenGraphic.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Scene::StartScreenGraphic, "Core.Scene.StartScreenGraphic")
    .Field("m_LoadingBar", &Core::Scene::StartScreenGraphic::m_LoadingBar)
    .Field("m_Version", &Core::Scene::StartScreenGraphic::m_Version);

namespace Core::Scene {

void StartScreenGraphic::SetLoadingBarValue(float value) {
    if (auto* bar = m_LoadingBar.Get()) {
        bar->SetValue(value);
    }
}

void StartScreenGraphic::SetLoadingBarMaxValue(float maxValue) {
    if (auto* bar = m_LoadingBar.Get()) {
        bar->SetMaxValue(maxValue);
    }
}

void StartScreenGraphic::SetVersion(const std::string& text) {
    if (auto* label = m_Version.Get()) {
        label->SetText(text);
    }
}

} // namespace Core::Scene
