/*
 * Carries one container from scene to scene by swapping the beans that belong to a scene. PreInit
 * does all the work in a fixed order: fetch the container, clear the scene context, register this
 * scene's components, configure the scene context, then configure the newly added beans of the
 * global context. Initing and PostInit have nothing left to do and report success.
 */
#include "App/Core/TesselControllers/TesselSecondaryController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreTesselPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaTesselPhase.h"
#include "App/Core/TesselControllers/SceneComponents.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

// Marked for two phases, so the same component type serves both the meta and the core scene.
DIGSITE_TYPE(Core::TesselControllers::TesselSecondaryController,
             "Core.TesselControllers.TesselSecondaryController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaTesselPhase>(-10000))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreTesselPhase>(-10000));

namespace Core::TesselControllers {

Korvex::OperationStatus TesselSecondaryController::PreInit() {
    m_ApplicationContext = Tessel::ApplicationContext::GetContext();
    if (!m_ApplicationContext) {
        // The scene was opened without the start scene: there is no container to bind to.
        Engine::Debug::LogError(
            "[TesselSecondaryController] there is no container; the scene's beans are not bound");
        return Korvex::OperationStatus::Success();
    }
    // Has to come before the new components are added, or they would be cleared along with the old
    // scene's beans.
    m_ApplicationContext->ClearBeansFromContext(typeid(Tessel::Context::SceneContext));
    // The returned names are kept because configuring the scene context below does not cover beans
    // of the global one.
    const std::vector<std::string> added =
        m_ApplicationContext->AddComponentsToBeans(CollectSceneComponents(gameObject().scene()));
    m_ApplicationContext->ConfigureBeansInContext(typeid(Tessel::Context::SceneContext));
    // A component of this scene that names the global context is configured too (it would otherwise keep
    // empty fields for good).
    std::vector<std::string> globals;
    auto& factory = m_ApplicationContext->ObjectFactory();
    for (const auto& name : added) {
        // An empty result does not equal this filled optional, so a name without a context is
        // skipped.
        if (factory.ContextOf(name) ==
            std::optional<std::type_index>(typeid(Tessel::Context::GlobalContext))) {
            globals.push_back(name);
        }
    }
    if (!globals.empty()) {
        // Only names added just now are passed, which leaves global beans registered earlier out
        // of this pass.
        factory.ConfigBeansFromKeyList(globals);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus TesselSecondaryController::Initing() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus TesselSecondaryController::PostInit() {
    return Korvex::OperationStatus::Success();
}

} // namespace Core::TesselControllers
