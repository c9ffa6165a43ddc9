#pragma once
// Shows the start screen with the version text and moves its loading bar across the scene starts.
#include "App/Core/Scene/StartScreenGraphic.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Scene {

class StartSceneLoadingController : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* m_VersionTextFormat = "{0} ({1})";

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    void SetLoadingProgress(float value);
    // Shows or hides the start screen's object.
    void SetActive(bool isActive);
    [[nodiscard]] StartScreenGraphic* StartScreen() const { return m_StartScreen.Get(); }

private:
    Engine::Ref<StartScreenGraphic> m_StartScreen;
};

} // namespace Core::Scene
