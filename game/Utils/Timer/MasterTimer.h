#pragma once
// A frame-driven countdown (or count-up). While stopped, Tick, Tack and TickTimeScale change nothing
// and return false.
namespace Utils::Timer {

class MasterTimer {
public:
    MasterTimer(float timer, float maxtimer, int speed = 1);

    void SetTimer(float timer) { m_Timer = timer; }
    void SetMaxTimer(float maxtimer) { m_Maxtimer = maxtimer; }
    void SetTimerToMax() { m_Timer = m_Maxtimer; }
    [[nodiscard]] float GetValueForSlider() const { return m_Timer / m_Maxtimer; }
    // Down by the frame time (at most 1 s) times the speed; true when below 0.
    bool Tick();
    // Up by the frame time (at most 1 s) times the speed; true when at or above the maximum.
    bool Tack();
    // Down by the unscaled frame time (no cap) times the speed; true when below 0.
    bool TickTimeScale();
    [[nodiscard]] float Timer() const { return m_Timer; }
    void Stop() { m_IsStopped = true; }
    void Start() { m_IsStopped = false; }
    [[nodiscard]] bool IsStopped() const { return m_IsStopped; }

private:
    float m_Timer;
    float m_Maxtimer;
    bool m_IsStopped = false;
    int m_Speed;
};

} // namespace Utils::Timer
