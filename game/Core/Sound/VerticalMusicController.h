#pragma once
// Follows the player's height and sets the sound service's ambient channel: the surface loop above
// "caveStartLevel", fading out from "surfaceFadeStart" to "surfaceFadeEnd", and the cave loop at or
// below it, fading in down to "caveMaxLevel". The channel is only updated when the truncated height
// changes.
//
// The height comes from the player position feature (its cached position at start, then VerticalChange);
// a scene without that feature has the controller read the player's height itself each frame, which
// gives the same updates, since only a change of the truncated height acts.
#include <climits>
#include <optional>

#include "Common/Sound/SoundController.h"
#include "Core/Sound/MusicConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Core::PlayerPosition {
class PlayerPositionController;
struct TransformData;
} // namespace Core::PlayerPosition

namespace Core::Sound {

class VerticalMusicController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    void Init() override;
    void CheckVerticalMusic(float height);
    void Update() override;

    [[nodiscard]] int32_t CurrentSoundId() const { return m_CurrentSoundId; }

    std::optional<MusicConfig> m_MusicConfig;
    Engine::Ref<Common::Sound::SoundController> m_SoundController;
    Engine::Ref<Core::PlayerPosition::PlayerPositionController> m_PlayerPositionController;

private:
    void OnVerticalPlayerPositionChange(const Core::PlayerPosition::TransformData& data);
    DIGSITE_REFLECTED;
    Engine::Ref<Engine::Component> m_Player;
    Engine::ScopedConnection m_VerticalChange;
    int32_t m_Depth = INT_MAX;
    int32_t m_CurrentSoundId = -1;
    bool m_Started = false;
};

} // namespace Core::Sound
