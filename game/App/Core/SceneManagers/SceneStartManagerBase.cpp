#include "App/Core/SceneManagers/SceneStartManagerBase.h"

#include "App/Core/SceneManagers/IAssetLoadingGate.h"

#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::SceneManagers::ISceneStartManager, "Core.SceneManagers.ISceneStartManager");
DIGSITE_TYPE(Core::SceneManagers::IAssetLoadingGate, "Core.SceneManagers.IAssetLoadingGate");
DIGSITE_TYPE(Core::SceneManagers::SceneStartManagerBase, "Core.SceneManagers.SceneStartManagerBase")
    .Implements<Core::SceneManagers::ISceneStartManager>();

namespace Core::SceneManagers {

SceneStartManagerBase::SceneStartManagerBase() = default;
SceneStartManagerBase::~SceneStartManagerBase() = default;

void SceneStartManagerBase::Awake() {
    m_Machine = BuildMachine();
    StartCoroutine(m_Machine->Init());
}

void SceneStartManagerBase::ShowOrderedControllers() {
    // A fresh machine, built as at creation and never run; the running one is left alone.
    const std::unique_ptr<Korvex::IMachine> machine = BuildMachine();
    Engine::Debug::Log(m_MasterStartManager.GetStagesTree(*machine));
}

std::vector<Korvex::IControlEntity*> SceneStartManagerBase::GetControlEntities() const {
    return m_MasterStartManager.GetControlEntities();
}

void SceneStartManagerBase::RestartPreviousStage() {
    if (m_Machine) {
        m_Machine->RestartPreviousStage();
    }
}

} // namespace Core::SceneManagers
