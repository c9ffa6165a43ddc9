#pragma once
// The sample's clock: starts on 10 November 1970 and runs at real-time speed.
#include "Utils/VelkaTimerSystem/Runtime/IDateTimer.h"

namespace Utils::VelkaTimerSystem::Example {

class PastDateTimer final : public Utils::VelkaTimerSystem::Runtime::IDateTimer {
public:
    // (10 November 1970 00:00 + real time since start-up, less the offset taken at the first call)
    // read as local time and converted to UTC.
    [[nodiscard]] Engine::DateTime GetNow() override;

private:
    Engine::DateTime m_Time{1970, 11, 10};
    float m_Offset = 0;
    bool m_IsOnce = false;
};

} // namespace Utils::VelkaTimerSystem::Example
