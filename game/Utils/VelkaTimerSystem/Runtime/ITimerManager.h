/*
 * Separates code that starts or stops timers from whatever drives them: the interface takes shared
 * pointers and leaves updating to the implementation.
 */
#pragma once
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/IVelkaTimer.h"

namespace Utils::VelkaTimerSystem::Runtime {

// Holds timers and updates them.
class ITimerManager {
public:
    virtual ~ITimerManager() = default;
    virtual void AddTimer(const std::shared_ptr<IVelkaTimer>& timer) = 0;
    virtual bool RemoveTimer(const std::shared_ptr<IVelkaTimer>& timer) = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
