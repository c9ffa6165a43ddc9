#pragma once
// The meta scene's start button: shows the loading object, sends "ClickStart" and loads "CoreScene".
#include "App/Core/Scene/SceneController.h"
#include "App/Meta/MetaAnalyticsController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Meta {

class MetaTransitButtonController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    Engine::Ref<Engine::UI::Button> m_CoreButton;
    Engine::Ref<Engine::Object> m_LoadingObject;
    Engine::Ref<Core::Scene::SceneController> m_SceneController;
    Engine::Ref<MetaAnalyticsController> m_MetaAnalyticsController;

private:
    void Init();
    void OnClick();
    Engine::ScopedConnection m_Click;
};

} // namespace Meta
