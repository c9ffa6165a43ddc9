#pragma once
// The meta scene's start button: shows the loading object, sends "ClickStart" and loads "CoreScene".
#include "App/Core/Scene/SceneController.h"
#include "App/Meta/MetaAnalyticsController.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Meta {

class MetaTransitButtonController : public Engine::Component, public Korvex::InitControlEntity {
public:
    Engine::Ref<Engine::UI::Button> m_CoreButton;
    Engine::Ref<Engine::Object> m_LoadingObject;
    Engine::Ref<Core::Scene::SceneController> m_SceneController;
    Engine::Ref<MetaAnalyticsController> m_MetaAnalyticsController;

private:
    void Init() override;
    void OnClick();
    Engine::ScopedConnection m_Click;
};

} // namespace Meta
