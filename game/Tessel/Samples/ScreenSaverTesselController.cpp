/*
 * Awake creates the context, gives it the custom scope, collects the components found under the
 * scene's roots and starts the context with them. The controller holds a shared pointer to the
 * context, and Context() is null until Awake has run.
 */
#include "Tessel/Samples/ScreenSaverTesselController.h"

#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Samples/MainConfigurator.h"
#include "Tessel/Samples/PeriodicalScope.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(ScreenSaver::TesselController, "ScreenSaver.TesselController").Module("ScreenSaver");

namespace ScreenSaver {

void TesselController::Awake() {
    m_ApplicationContext = Tessel::ApplicationContext::Create(
        std::set<std::string>{"ScreenSaver"}, std::vector<std::type_index>{typeid(TesselController)}, false);
    // Added ahead of InitContext, so the scope is already known when the components are handled.
    m_ApplicationContext->AddScope(MainConfigurator::PeriodicalScope, std::make_shared<PeriodicalScope>());
    std::vector<Engine::Component*> components;
    if (Engine::Scene* scene = gameObject().scene()) {
        for (Engine::Object* root : scene->GetRootGameObjects()) {
            for (Engine::Component* c : root->GetComponentsInChildren<Engine::Component>(true)) {
                components.push_back(c);
            }
        }
    }
    // Called once with the full list; without a scene the list is empty and the context still
    // starts.
    m_ApplicationContext->InitContext(components);
}

} // namespace ScreenSaver
