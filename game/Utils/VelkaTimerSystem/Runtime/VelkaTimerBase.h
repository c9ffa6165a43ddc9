#pragma once
// What both library timers share: data, clock, info, id and the three callbacks (each an event, so
// further handlers can be added and removed). Completion calls the plain handlers, then those that
// take the timer. A timer does not remember that it completed: while it is updated it completes again.
#include <functional>
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/IVelkaTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimeInfo.h"

namespace Utils::VelkaTimerSystem::Runtime {

class VelkaTimerBase : public IVelkaTimer {
public:
    [[nodiscard]] int GetId() const override { return m_Id; }
    [[nodiscard]] const VelkaTimerData& GetData() const override { return m_VelkaTimerData; }
    [[nodiscard]] const VelkaTimeInfo& Info() const { return m_VelkaTimeInfo; }
    [[nodiscard]] const std::shared_ptr<IDateTimer>& DateTimer() const { return m_DateTimer; }
    Engine::Connection AddActionToCompleteEvent(std::function<void(IVelkaTimer&)> action) override;
    void RemoveActionToCompleteEvent(Engine::Connection& connection) override;

    Engine::Event<const VelkaTimeInfo&>& OnTick() { return m_OnTick; }
    Engine::Event<>& OnComplete() { return m_OnComplete; }

protected:
    // The clock defaults to LocalDateTimer; data that is not initialised is restored with it.
    VelkaTimerBase(VelkaTimerData data, std::function<void()> endCallback,
                   std::function<void(const VelkaTimeInfo&)> tickCallback,
                   std::shared_ptr<IDateTimer> dateTimer);
    void Complete();
    void TickNow();

    Engine::Event<const VelkaTimeInfo&> m_OnTick;
    Engine::Event<> m_OnComplete;
    Engine::Event<IVelkaTimer&> m_OnCompleteWithTimerArg;
    VelkaTimerData m_VelkaTimerData;
    VelkaTimeInfo m_VelkaTimeInfo;
    int m_Id = 0;
    std::shared_ptr<IDateTimer> m_DateTimer;
};

} // namespace Utils::VelkaTimerSystem::Runtime
