/*
 * Runs a scene's start-up: Awake asks the derived class for a machine, keeps it and starts its
 * Init as a coroutine. Listing and entity queries go through the shared m_MasterStartManager,
 * which the derived BuildMachine fills, while a stage restart goes to the kept machine. A script
 * command reaches every loaded manager through ISceneStartManager.
 */
#include "App/Core/SceneManagers/SceneStartManagerBase.h"

#include "App/Core/SceneManagers/IAssetLoadingGate.h"

#include "engine/core/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::SceneManagers::ISceneStartManager, "Core.SceneManagers.ISceneStartManager");
DIGSITE_TYPE(Core::SceneManagers::IAssetLoadingGate, "Core.SceneManagers.IAssetLoadingGate");
DIGSITE_TYPE(Core::SceneManagers::SceneStartManagerBase, "Core.SceneManagers.SceneStartManagerBase")
    .Implements<Core::SceneManagers::ISceneStartManager>();

namespace Core::SceneManagers {

namespace {
// The developer command "Show Controllers Order" for scripts: every loaded start manager logs the listing
// of a fresh machine; the running machines are left alone.
const bool g_ShowOrderCommand = [] {
    Engine::Automation::Register("show-controllers-order", "show-controllers-order",
                                 [](const std::vector<std::string>& args, Engine::ScriptRunner&) {
                                     // The command takes no arguments; even one gets the usage
                                     // answer and nothing is listed.
                                     if (!args.empty()) {
                                         return Engine::CommandResult::UsageOf("show-controllers-order");
                                     }
                                     const auto managers = Engine::FindObjectsOfType<ISceneStartManager>();
                                     if (managers.empty()) {
                                         return Engine::CommandResult::Fail("no scene start manager is loaded");
                                     }
                                     for (ISceneStartManager* manager : managers) {
                                         manager->ShowOrderedControllers();
                                     }
                                     return Engine::CommandResult::Ok();
                                 });
    return true;
}();
} // namespace

SceneStartManagerBase::SceneStartManagerBase() = default;
SceneStartManagerBase::~SceneStartManagerBase() = default;

void SceneStartManagerBase::Awake() {
    // The member has to own the machine, because the coroutine started next goes on using it after
    // Awake has returned.
    m_Machine = BuildMachine();
    StartCoroutine(m_Machine->Init());
}

void SceneStartManagerBase::ShowOrderedControllers() {
    // A fresh machine, built as at creation and never run; the running one is left alone.
    const std::unique_ptr<Korvex::IMachine> machine = BuildMachine();
    // The tree is read after BuildMachine, since that call also refreshes the manager that
    // produces the listing.
    Engine::Debug::Log(m_MasterStartManager.GetStagesTree(*machine));
}

std::vector<Korvex::IControlEntity*> SceneStartManagerBase::GetControlEntities() const {
    return m_MasterStartManager.GetControlEntities();
}

void SceneStartManagerBase::RestartPreviousStage() {
    // Before Awake there is no machine, and a restart request then does nothing.
    if (m_Machine) {
        m_Machine->RestartPreviousStage();
    }
}

} // namespace Core::SceneManagers
