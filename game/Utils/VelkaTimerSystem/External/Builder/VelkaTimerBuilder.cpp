/*
 * Collects the settings of a timer and turns them into a registered one. WithData on the outer
 * builder creates the inner builder, whose setters overwrite their setting and return the same
 * object for chaining, in any order. Build then picks the timer class and the manager.
 */
#include "Utils/VelkaTimerSystem/External/Builder/VelkaTimerBuilder.h"

#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaExactlyTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimer.h"

namespace Utils::VelkaTimerSystem::External::Builder {

using namespace Utils::VelkaTimerSystem::Runtime;

VelkaTimerWithDataBuilder::VelkaTimerWithDataBuilder(VelkaTimerData data)
    : m_VelkaTimerData(std::move(data)) {}

IVelkaTimerWithDataBuilder&
VelkaTimerWithDataBuilder::WithTimeTickCallback(std::function<void(const VelkaTimeInfo&)> callback) {
    m_TimeTickCallback = std::move(callback);
    return *this;
}

IVelkaTimerWithDataBuilder& VelkaTimerWithDataBuilder::WithEndTimerCallback(std::function<void()> callback) {
    m_EndTimeCallback = std::move(callback);
    return *this;
}

IVelkaTimerWithDataBuilder& VelkaTimerWithDataBuilder::WithTimeManager(ITimerManager* manager) {
    m_TimerManager = manager;
    return *this;
}

IVelkaTimerWithDataBuilder& VelkaTimerWithDataBuilder::Counter() {
    m_IsCounter = true;
    return *this;
}

IVelkaTimerWithDataBuilder& VelkaTimerWithDataBuilder::WithDateTimer(std::shared_ptr<IDateTimer> dateTimer) {
    m_DateTimer = std::move(dateTimer);
    return *this;
}

// Passes copies of the data and callbacks, so the builder keeps its settings; a second call makes
// and registers another timer that shares only the date timer object.
std::shared_ptr<IVelkaTimer> VelkaTimerWithDataBuilder::Build() {
    std::shared_ptr<IVelkaTimer> timer;
    if (m_IsCounter) {
        // m_DateTimer is handed on as it is, empty when WithDateTimer was not called.
        timer = std::make_shared<VelkaTimer>(m_VelkaTimerData, m_EndTimeCallback, m_TimeTickCallback,
                                             m_DateTimer);
    } else {
        timer = std::make_shared<VelkaExactlyTimer>(m_VelkaTimerData, m_EndTimeCallback, m_TimeTickCallback,
                                                    m_DateTimer);
    }
    if (m_TimerManager != nullptr) {
        m_TimerManager->AddTimer(timer);
    } else {
        TimerManagers::StaticTimerManager::AddNewTimer(timer);
    }
    // The caller gets the timer even when the static manager is missing and the registration was
    // dropped with a log.
    return timer;
}

// The new builder gets its own copy, so a further WithData call does not affect builders returned
// earlier.
std::unique_ptr<IVelkaTimerWithDataBuilder> VelkaTimerBuilder::WithData(const VelkaTimerData& data) {
    m_Data = data;
    return std::make_unique<VelkaTimerWithDataBuilder>(m_Data);
}

} // namespace Utils::VelkaTimerSystem::External::Builder
