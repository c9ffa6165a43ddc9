/*
 * Keeps one process-wide timer manager and forwards timers to it. Adding and removing both go
 * through Get, which hides a manager whose scene object is gone, so Init must come before the
 * first timer that relies on it.
 */
#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Utils::VelkaTimerSystem::External::TimerManagers {

StaticTimerManager::ITimerManager* StaticTimerManager::m_Self = nullptr;
Engine::Ref<StaticTimerManager::ITimerManager> StaticTimerManager::m_SelfRef;
// Tells whether m_SelfRef has a say: a manager that is not an engine object is judged by m_Self
// alone.
bool StaticTimerManager::m_SelfIsEngineObject = false;

namespace {
constexpr const char* kNoManager = "why it happened? m_Self == null. Timer registration cant complete!";

std::string Describe(StaticTimerManager::ITimerManager* manager) {
    if (auto* component = dynamic_cast<Engine::Component*>(manager)) {
        return component->ToString();
    }
    return "ITimerManager";
}
} // namespace

StaticTimerManager::ITimerManager* StaticTimerManager::Get() {
    // A destroyed component leaves m_Self non-null but dangling, so the Ref is asked before the
    // pointer is handed out. A plain manager has no such check and must call DisposeFromThis
    // before it dies.
    if (m_Self == nullptr || (m_SelfIsEngineObject && m_SelfRef.IsNull())) {
        return nullptr;
    }
    return m_Self;
}

void StaticTimerManager::Init(ITimerManager* manager) {
    if (Get() != nullptr) {
        Engine::Debug::Log("[StaticTimerManager] reinit to: " + Describe(manager));
    }
    m_Self = manager;
    m_SelfRef = Engine::Ref<ITimerManager>(manager);
    m_SelfIsEngineObject = dynamic_cast<Engine::EngineObject*>(manager) != nullptr;
}

void StaticTimerManager::DisposeFromThis(ITimerManager* manager) {
    // If B has replaced A, a late call from A must not unregister B.
    if (manager != nullptr && m_Self == manager) {
        m_Self = nullptr;
        m_SelfRef.Reset();
        m_SelfIsEngineObject = false;
    }
}

void StaticTimerManager::AddNewTimer(const std::shared_ptr<IVelkaTimer>& timer) {
    ITimerManager* manager = Get();
    if (manager == nullptr) {
        Engine::Debug::LogError(kNoManager);
        return;
    }
    manager->AddTimer(timer);
}

bool StaticTimerManager::RemoveTimer(const std::shared_ptr<IVelkaTimer>& timer) {
    ITimerManager* manager = Get();
    if (manager == nullptr) {
        Engine::Debug::LogError(kNoManager);
        return false;
    }
    return manager->RemoveTimer(timer);
}

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
