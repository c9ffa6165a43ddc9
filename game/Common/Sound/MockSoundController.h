#pragma once
// The stand-in handed out before the sound service exists: plays nothing, its switches read false and
// refuse writes with an error line.
#include "Common/Sound/ISoundController.h"

namespace Common::Sound {

class MockSoundController final : public ISoundController {
public:
    [[nodiscard]] bool IsMusicActive() const override { return false; }
    void SetIsMusicActive(bool value) override;
    [[nodiscard]] bool IsSoundActive() const override { return false; }
    [[nodiscard]] float GetSoundVolume() const override { return 0; }
    void SetIsSoundActive(bool value) override;
    [[nodiscard]] bool IsVibrationActive() const override { return false; }
    void SetIsVibrationActive(bool value) override;

    void PlaySound(const std::string& /*name*/, float /*volume*/, float /*pitch*/) override {}
    void PlayLoopSound(const std::string& /*name*/, float /*time*/, float /*volume*/, float /*pitch*/) override {}
    void Stop(const std::string& /*name*/, float /*stoppingSpeed*/) override {}
    void PauseLoopedSounds() override {}
    void UnpauseLoopedSounds() override {}
};

} // namespace Common::Sound
