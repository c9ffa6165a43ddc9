#pragma once
namespace Utils::VelkaTimerSystem::Runtime {

// What a tick reports; one instance per timer, reused for every tick.
class VelkaTimeInfo {
public:
    [[nodiscard]] float Time() const { return m_Time; }
    void SetTime(float value) { m_Time = value; }
    [[nodiscard]] float TimeLeft() const { return m_TimeLeft; }
    void SetTimeLeft(float value) { m_TimeLeft = value; }

private:
    float m_Time = 0;
    float m_TimeLeft = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
