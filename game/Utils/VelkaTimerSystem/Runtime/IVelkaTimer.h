#pragma once
#include <functional>

#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerData.h"
#include "engine/core/Event.h"

namespace Utils::VelkaTimerSystem::Runtime {

class IVelkaTimer {
public:
    virtual ~IVelkaTimer() = default;
    [[nodiscard]] virtual int GetId() const = 0;
    // `time`: the seconds the manager gives for this update.
    virtual void Update(float time) = 0;
    [[nodiscard]] virtual const VelkaTimerData& GetData() const = 0;
    // Handlers of the completion that take the timer; remove them through the returned connection.
    virtual Engine::Connection AddActionToCompleteEvent(std::function<void(IVelkaTimer&)> action) = 0;
    virtual void RemoveActionToCompleteEvent(Engine::Connection& connection) = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
