#pragma once
// The two location-task observers: each follows one big treasure (the piano, 14; the statue, 13), its
// excavated share after every dig and its collection, through a TaskUpdateInfo the HUD panel shows.
#include <cstdint>
#include <memory>

#include "Core/Task/TaskUpdateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::BigTreasure {
class BigTreasureController;
}
namespace Core::Treasure::Data {
struct TreasureElementConfig;
}
namespace Trevik::Lunvar {
class BigTreasure;
}

namespace Core::Task {

class TaskObserver : public Engine::Component {
public:
    // Done at once when complete; otherwise follows the treasure (none in the scene: open at 0 %).
    void Init(bool isComplete);
    void OnDig();
    void OnCollectBigTreasure(const Core::Treasure::Data::TreasureElementConfig& config);
    void OnDestroy() override;

    [[nodiscard]] virtual int32_t TreasureId() const = 0;
    [[nodiscard]] virtual const char* TextKey() const = 0;
    [[nodiscard]] virtual Engine::Event<>& Completion() = 0;

    std::shared_ptr<Core::Task::TaskUpdateInfo> TaskUpdateInfo;
    Engine::Ref<Core::BigTreasure::BigTreasureController> m_BigTreasureController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<Trevik::Lunvar::BigTreasure> m_Piano;

private:
    void Stop();

    Engine::ScopedConnection m_OnDig;
    bool m_Listening = false;
};

class PianoTaskObserver final : public TaskObserver {
public:
    [[nodiscard]] int32_t TreasureId() const override { return 14; }
    [[nodiscard]] const char* TextKey() const override { return "task/findPiano"; }
    [[nodiscard]] Engine::Event<>& Completion() override { return OnPianoFind; }
    Engine::Event<> OnPianoFind;
};

class StatueTaskObserver final : public TaskObserver {
public:
    [[nodiscard]] int32_t TreasureId() const override { return 13; }
    [[nodiscard]] const char* TextKey() const override { return "task/findStatue"; }
    [[nodiscard]] Engine::Event<>& Completion() override { return OnStatueFind; }
    Engine::Event<> OnStatueFind;
};

} // namespace Core::Task
