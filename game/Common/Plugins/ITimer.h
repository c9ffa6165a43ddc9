/*
 * Abstract control of a countdown: a run is started with a duration, then held, resumed, stopped
 * or completed, while listeners register for both ticks and completion or for completion alone.
 */
#pragma once
#include "Common/Plugins/TimerListeners.h"
#include "engine/core/DateTime.h"

namespace Common::Plugins {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Run(Engine::TimeSpan duration) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Continue() = 0;
    virtual void Attach(ITimerListener* listener) = 0;
    virtual void Attach(ITimerCompleteListener* listener) = 0;
    virtual void Detach(ITimerListener* listener) = 0;
    virtual void Detach(ITimerCompleteListener* listener) = 0;
    virtual void Complete() = 0;
};

} // namespace Common::Plugins
