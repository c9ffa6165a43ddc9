/*
 * Splits timer making into two steps, so that callbacks, manager and clock can only be set once
 * data has been given. The first builder hands out the second, which owns its settings until Build
 * reads them.
 */
#pragma once
#include "Utils/VelkaTimerSystem/External/Builder/IVelkaTimerBuilder.h"

namespace Utils::VelkaTimerSystem::External::Builder {

class VelkaTimerWithDataBuilder final : public IVelkaTimerWithDataBuilder {
public:
    explicit VelkaTimerWithDataBuilder(Utils::VelkaTimerSystem::Runtime::VelkaTimerData data);

    IVelkaTimerWithDataBuilder& WithTimeTickCallback(
        std::function<void(const Utils::VelkaTimerSystem::Runtime::VelkaTimeInfo&)> callback) override;
    IVelkaTimerWithDataBuilder& WithEndTimerCallback(std::function<void()> callback) override;
    IVelkaTimerWithDataBuilder&
    WithTimeManager(Utils::VelkaTimerSystem::Runtime::ITimerManager* manager) override;
    IVelkaTimerWithDataBuilder& Counter() override;
    IVelkaTimerWithDataBuilder&
    WithDateTimer(std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IDateTimer> dateTimer) override;
    std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer> Build() override;

private:
    Utils::VelkaTimerSystem::Runtime::VelkaTimerData m_VelkaTimerData;
    // Either callback stays an empty function when its setter is not called, and Build passes it
    // on like that.
    std::function<void(const Utils::VelkaTimerSystem::Runtime::VelkaTimeInfo&)> m_TimeTickCallback;
    std::function<void()> m_EndTimeCallback;
    bool m_IsCounter = false;
    // Not owned; null makes Build fall back to StaticTimerManager, so passing null to
    // WithTimeManager equals not calling it.
    Utils::VelkaTimerSystem::Runtime::ITimerManager* m_TimerManager = nullptr;
    std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IDateTimer> m_DateTimer;
};

class VelkaTimerBuilder final : public IVelkaTimerBuilder {
public:
    std::unique_ptr<IVelkaTimerWithDataBuilder>
    WithData(const Utils::VelkaTimerSystem::Runtime::VelkaTimerData& data) override;

private:
    // The data given last; returned builders do not refer to it.
    Utils::VelkaTimerSystem::Runtime::VelkaTimerData m_Data;
};

} // namespace Utils::VelkaTimerSystem::External::Builder
