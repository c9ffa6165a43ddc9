#pragma once
// The stored form of a library timer: start and end as Unix seconds (UTC) and the duration. Only those
// three are saved ("m_StartTimeStamp", "m_EndTimeStamp", "m_Time"); the dates and the clock are rebuilt
// after loading by RestoreData.
#include <cstdint>
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/IDateTimer.h"
#include "engine/core/DateTime.h"
#include "engine/reflect/Type.h"

namespace Utils::VelkaTimerSystem::Runtime {

class VelkaTimerData {
public:
    // Not initialised: for reading from a save.
    VelkaTimerData() = default;
    // From a start date (rebuilt from its parts as a UTC date, so fractions of a second are dropped).
    VelkaTimerData(const Engine::DateTime& startTime, float duration,
                   std::shared_ptr<IDateTimer> dateTimer = {});
    // From a start time stamp.
    VelkaTimerData(int64_t startTimeStamp, float duration, std::shared_ptr<IDateTimer> dateTimer = {});
    // From now (fractions dropped) to an end time stamp.
    explicit VelkaTimerData(int64_t endTimeStamp, std::shared_ptr<IDateTimer> dateTimer = {});

    // Rebuilds the dates from the stamps and takes the clock (the default one when none is given).
    void RestoreData(std::shared_ptr<IDateTimer> dateTimer = {});

    [[nodiscard]] int64_t StartTimeStamp() const { return m_StartTimeStamp; }
    [[nodiscard]] int64_t EndTimeStamp() const { return m_EndTimeStamp; }
    [[nodiscard]] float Time() const { return m_Time; }
    [[nodiscard]] const Engine::DateTime& StartTime() const { return m_StartTime; }
    [[nodiscard]] const Engine::DateTime& EndTime() const { return m_EndTime; }
    [[nodiscard]] bool Initialized() const { return m_Initialized; }
    [[nodiscard]] const std::shared_ptr<IDateTimer>& DateTimer() const { return m_DateTimer; }

private:
    DIGSITE_REFLECTED;
    void FromStart(const Engine::DateTime& start, float duration);

    int64_t m_StartTimeStamp = 0;
    int64_t m_EndTimeStamp = 0;
    float m_Time = 0;
    Engine::DateTime m_StartTime;
    Engine::DateTime m_EndTime;
    bool m_Initialized = false;
    std::shared_ptr<IDateTimer> m_DateTimer;
};

} // namespace Utils::VelkaTimerSystem::Runtime
