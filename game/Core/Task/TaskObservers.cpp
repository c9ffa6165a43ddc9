/*
 * Registers the task observers for reflection and implements their shared base. Init fills a fresh
 * info object and, for an open task, connects to the treasure's checker and to the collect signal.
 * Digs then refresh the percentage, and a matching collect signal marks the task done and raises
 * the subclass's event. Stop drops both connections, at the start of Init and on destruction.
 */
#include "Core/Task/TaskObservers.h"

#include "App/Core/EventBus/LiveBus.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/BigTreasure/BigTreasureController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Treasure/TreasureData.h"
#include "Localization/Runtime/LocalizedString.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Task::TaskObserver;

DIGSITE_TYPE(Core::Task::TaskObserver, "Core.Task.TaskObserver")
    .Field("m_BigTreasureController", &TaskObserver::m_BigTreasureController, Tessel::Inject{})
    .Field("m_EventManager", &TaskObserver::m_EventManager, Tessel::Inject{});
DIGSITE_TYPE(Core::Task::PianoTaskObserver, "Core.Task.PianoTaskObserver")
    .Base<Core::Task::TaskObserver>()
    .Marker(Tessel::MonoController());
DIGSITE_TYPE(Core::Task::StatueTaskObserver, "Core.Task.StatueTaskObserver")
    .Base<Core::Task::TaskObserver>()
    .Marker(Tessel::MonoController());

namespace Core::Task {

using CollectSignal = Core::BigTreasure::Signals::OnCollectBigTreasure;
using Core::Treasure::Data::TreasureElementConfig;

void TaskObserver::Init(bool isComplete) {
    // Dropping earlier connections first lets Init run again without subscribing twice.
    Stop();
    TaskUpdateInfo = std::make_shared<Core::Task::TaskUpdateInfo>();
    TaskUpdateInfo->SetText(TarnPlugins::Localization::LocalizedString("general", TextKey()).ToString());
    if (isComplete) {
        TaskUpdateInfo->SetPercent(1);
        TaskUpdateInfo->SetIsDone(true);
        return;
    }
    Trevik::Lunvar::BigTreasure* treasure =
        m_BigTreasureController ? m_BigTreasureController->GetBigObject(TreasureId()) : nullptr;
    m_Piano = Engine::Ref<Trevik::Lunvar::BigTreasure>(treasure);
    // Without a treasure there is no dig connection, but the collect subscription below is still
    // made, so the task can still complete.
    if (auto* checker = treasure ? treasure->Checker() : nullptr) {
        m_OnDig = checker->OnDig.Connect([this] { OnDig(); });
    }
    if (m_EventManager) {
        m_Listening = true;
        m_EventManager->Subscribe<CollectSignal, TreasureElementConfig>(
            this, [this](const TreasureElementConfig& config) { OnCollectBigTreasure(config); });
    }
    // Called once directly so the info starts with what was excavated before the connection
    // existed.
    OnDig();
}

void TaskObserver::OnDig() {
    auto* treasure = m_Piano.Get();
    auto* checker = treasure ? treasure->Checker() : nullptr;
    if (TaskUpdateInfo) {
        TaskUpdateInfo->SetPercent(checker ? checker->ExcavatedPercentage() : 0.0f);
    }
}

void TaskObserver::OnCollectBigTreasure(const TreasureElementConfig& config) {
    // Signals for other treasures are ignored: the piano observer (14) drops a config with id 13.
    if (config.Id() != TreasureId() || !TaskUpdateInfo) {
        return;
    }
    // Set before the event, so its listeners already find IsDone true.
    TaskUpdateInfo->SetIsDone(true);
    Completion().Invoke();
}

void TaskObserver::Stop() {
    m_OnDig.Disconnect();
    // m_EventManager is a plain pointer that does not clear itself, so IsLive is asked before it
    // is used.
    if (m_Listening && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<CollectSignal>(this);
    }
    m_Listening = false;
}

void TaskObserver::OnDestroy() {
    Stop();
}

} // namespace Core::Task
