/*
 * Connects the piano and statue observers to the HUD panels and to the saved record of completed
 * tasks. Init loads the record, decides whether the panels are needed at all, and then sets up the
 * observers named in the config. When an observer reports a find, OnTaskDone records it and hides
 * the panels if that was the last one missing.
 */
#include "Core/Task/TaskController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Task/TaskObservers.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

using Core::Task::TaskController;

// The observers and the location id are plain fields, while those marked Inject or InjectConfig
// are supplied by injection. m_TaskSave and m_TaskViewContainer are not listed, so code has to set
// them.
DIGSITE_TYPE(Core::Task::TaskController, "Core.Task.TaskController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(4000))
    .Field("m_PianoObserver", &TaskController::m_PianoObserver)
    .Field("m_StatueObserver", &TaskController::m_StatueObserver)
    .Field("m_LocationId", &TaskController::m_LocationId)
    .Field("m_TaskConfig", &TaskController::m_TaskConfig, Tessel::InjectConfig{})
    .Field("m_SaveLoadController", &TaskController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_WindowController", &TaskController::m_WindowController, Tessel::Inject{});

namespace Core::Task {

::TaskViewContainer* TaskController::Container() const {
    // Looked up anew on each call, with an explicitly set container winning over the HUD's. A gap
    // in the chain from window to currencies panel gives null, which the callers take as no panels
    // to update.
    if (auto* set = m_TaskViewContainer.Get()) {
        return set;
    }
    auto* hud = m_WindowController ? m_WindowController->MainWindow() : nullptr;
    auto* currencies = hud ? hud->Currencies.Get() : nullptr;
    return currencies ? currencies->TaskViewContainer.Get() : nullptr;
}

void TaskController::HideContainer() const {
    if (auto* container = Container()) {
        container->gameObject().SetActive(false);
    }
}

// Not const because GetIsComplete adds an entry for a location the save does not hold yet.
bool TaskController::BothDone() {
    return m_TaskSave->GetIsComplete(kTaskLocation, kPianoTask) &&
           m_TaskSave->GetIsComplete(kTaskLocation, kStatueTask);
}

void TaskController::OnTaskDone(int32_t task) {
    // Recorded before the test, so that BothDone counts the task just finished.
    m_TaskSave->AddCompletedTask(kTaskLocation, task);
    if (BothDone()) {
        HideContainer();
    }
}

void TaskController::Init() {
    if (!m_TaskSave && m_SaveLoadController) {
        m_TaskSave = m_SaveLoadController->Load<Data::TaskSave>();
    }
    if (!m_TaskSave) {
        Engine::Debug::LogError("[TaskController] no TaskSave: tasks are kept for this run only");
        m_TaskSave = &m_Fallback;
    }
    m_TaskSave->AddLocation(m_LocationId);
    // In another location, or with both tasks done, no observer is initialised or connected.
    if (m_LocationId != kTaskLocation || BothDone()) {
        HideContainer();
        return;
    }
    if (!m_TaskConfig || m_TaskConfig->locations_task.empty()) {
        Engine::Debug::LogError("[TaskController] \"Config/LocationsTask\" holds no tasks");
        return;
    }
    ::TaskViewContainer* container = Container();
    // The first entry is taken by position, without comparing its location_id, so the config has
    // to list this location's tasks first.
    for (const auto& info : m_TaskConfig->locations_task.front().task_infos) {
        // Tasks are matched by observer name; the ids used for saving are the constants, not the
        // config's id.
        if (info.observer == "Piano" && m_PianoObserver) {
            // A finished task is still set up. With the piano saved as done and the statue not,
            // the piano observer gets true and the statue observer false, and finding the statue
            // then hides the panels.
            m_PianoObserver->Init(m_TaskSave->GetIsComplete(kTaskLocation, kPianoTask));
            if (container && container->FirstTask) {
                container->FirstTask->SetInfo(m_PianoObserver->TaskUpdateInfo);
            }
            m_OnPiano = m_PianoObserver->OnPianoFind.Connect([this] { OnTaskDone(kPianoTask); });
        } else if (info.observer == "Statue" && m_StatueObserver) {
            m_StatueObserver->Init(m_TaskSave->GetIsComplete(kTaskLocation, kStatueTask));
            if (container && container->SecondTask) {
                container->SecondTask->SetInfo(m_StatueObserver->TaskUpdateInfo);
            }
            m_OnStatue = m_StatueObserver->OnStatueFind.Connect([this] { OnTaskDone(kStatueTask); });
        }
    }
}

} // namespace Core::Task
