#pragma once
// The sound service as callers see it: the three switches, named one-shots and timed loops, stops with
// an optional fade, and pausing of the loops.
#include <string>

namespace Common::Sound {

class ISoundController {
public:
    virtual ~ISoundController() = default;

    [[nodiscard]] virtual bool IsMusicActive() const = 0;
    virtual void SetIsMusicActive(bool value) = 0;
    [[nodiscard]] virtual bool IsSoundActive() const = 0;
    virtual void SetIsSoundActive(bool value) = 0;
    [[nodiscard]] virtual bool IsVibrationActive() const = 0;
    virtual void SetIsVibrationActive(bool value) = 0;

    // "Sounds/" + name once; a name already playing drops the request.
    virtual void PlaySound(const std::string& name, float volume, float pitch) = 0;
    // "Sounds/" + name looped for `time` seconds (negative: until stopped).
    virtual void PlayLoopSound(const std::string& name, float time, float volume, float pitch) = 0;
    // A speed of 0 or less stops at once; a positive one fades by that fraction a frame.
    virtual void Stop(const std::string& name, float stoppingSpeed) = 0;
    virtual void PauseLoopedSounds() = 0;
    virtual void UnpauseLoopedSounds() = 0;
    // The effects volume the sound switch allows: the preferred volume while sound is on, else 0.
    [[nodiscard]] virtual float GetSoundVolume() const = 0;
};

} // namespace Common::Sound
