#pragma once
// Stand-in for the haptics library, as the game sees it: a clip level, a frequency shift and clips played
// by name. Nothing vibrates on Linux; the first play says so once in the log. Every request is recorded,
// so tests can read what the game asked for.
#include <string>
#include <vector>

namespace Engine::Services {

class HapticsSdk {
public:
    struct Played {
        std::string clip;
        float level = 1;
        float frequencyShift = 0;
    };

    static HapticsSdk& Instance();

    void SetClipLevel(float level);
    void SetClipFrequencyShift(float shift);
    // Plays the clip with the current level and shift (records it; this device has no vibration motor).
    void Play(const std::string& clip);

    [[nodiscard]] const std::vector<Played>& PlayedClips() const { return m_Played; }
    [[nodiscard]] float ClipLevel() const { return m_Level; }
    [[nodiscard]] float ClipFrequencyShift() const { return m_FrequencyShift; }
    // Forgets everything (the application's shutdown, and tests).
    void Reset();

private:
    HapticsSdk() = default;

    float m_Level = 1;
    float m_FrequencyShift = 0;
    bool m_Told = false;
    std::vector<Played> m_Played;
};

} // namespace Engine::Services
