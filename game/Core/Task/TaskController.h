#pragma once
// The first location's two tasks (find the piano, find the statue): wires the observers to the HUD panels,
// records each completion and hides the panels once both are done, or in a scene of another location.
#include <cstdint>
#include <optional>

#include "Core/Task/TaskData.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::UI {
class MainWindowController;
}
class TaskViewContainer;

namespace Core::Task {

class PianoTaskObserver;
class StatueTaskObserver;

class TaskController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    static constexpr int32_t kTaskLocation = 0;
    static constexpr int32_t kPianoTask = 0;
    static constexpr int32_t kStatueTask = 1;

    void Init() override;

    Engine::Ref<PianoTaskObserver> m_PianoObserver;
    Engine::Ref<StatueTaskObserver> m_StatueObserver;
    int32_t m_LocationId = 0;
    std::optional<Data::TaskConfig> m_TaskConfig;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Engine::Ref<Core::UI::MainWindowController> m_WindowController;
    // The HUD's task panels; taken from the HUD controller's currencies panel when not set.
    Engine::Ref<::TaskViewContainer> m_TaskViewContainer;
    Data::TaskSave* m_TaskSave = nullptr;

private:
    [[nodiscard]] ::TaskViewContainer* Container() const;
    void HideContainer() const;
    [[nodiscard]] bool BothDone();
    void OnTaskDone(int32_t task);

    Data::TaskSave m_Fallback;
    Engine::ScopedConnection m_OnPiano;
    Engine::ScopedConnection m_OnStatue;
};

} // namespace Core::Task
