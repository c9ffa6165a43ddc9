#pragma once
// "Config/Music": where the ambient loops fade by the player's height, and which clip of the ambient
// channel's list plays above and below the cave level.
#include <string>

namespace Core::Sound {

struct MusicConfig {
    float smooth = 0;
    float depth = 0;
    float surfaceLevel = 0;
    float surfaceFadeStart = 0;
    float surfaceFadeEnd = 0;
    float caveStartLevel = 0;
    float caveMaxLevel = 0;
    int32_t surfaceSoundId = 0;
    int32_t caveSoundId = 1;

    // Empty when usable: every height finite.
    [[nodiscard]] std::string Validate() const;
};

// The ambient channel's coefficient at `height`, and the clip id that goes with it.
struct AmbientBlend {
    float coefficient = 0;
    int32_t clipId = 0;
};
[[nodiscard]] AmbientBlend BlendAt(const MusicConfig& config, float height);

} // namespace Core::Sound
