/*
 * Turns the player's height into an ambient clip and a coefficient for the sound service. Init
 * refuses unusable config, then picks one of two height sources: the position feature's change
 * event or, without that feature, polling in Update. Both sources end in CheckVerticalMusic, which
 * drops heights whose whole-number part is unchanged and hands the rest to BlendAt. BlendAt is a
 * pure function of config and height, so the remembered state is the last truncated height and the
 * last clip id.
 */
#include "Core/Sound/VerticalMusicController.h"

#include <algorithm>
#include <cmath>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/PlayerPosition/PlayerPositionController.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

using Core::Sound::MusicConfig;
using Core::Sound::VerticalMusicController;

DIGSITE_TYPE(Core::Sound::MusicConfig, "Core.Sound.MusicConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Music"))
    .Field("smooth", &MusicConfig::smooth)
    .Field("depth", &MusicConfig::depth)
    .Field("surfaceLevel", &MusicConfig::surfaceLevel)
    .Field("surfaceFadeStart", &MusicConfig::surfaceFadeStart)
    .Field("surfaceFadeEnd", &MusicConfig::surfaceFadeEnd)
    .Field("caveStartLevel", &MusicConfig::caveStartLevel)
    .Field("caveMaxLevel", &MusicConfig::caveMaxLevel)
    .Field("surfaceSoundId", &MusicConfig::surfaceSoundId)
    .Field("caveSoundId", &MusicConfig::caveSoundId);

// Init reads these three fields, so they have to be filled before it runs. It copes with a missing
// config or position feature, and a missing sound service is looked up again at the moment of use.
DIGSITE_TYPE(Core::Sound::VerticalMusicController, "Core.Sound.VerticalMusicController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(
        Core::Tech::Const::Order::Utility))
    .Field("m_MusicConfig", &VerticalMusicController::m_MusicConfig, Tessel::InjectConfig{})
    .Field("m_SoundController", &VerticalMusicController::m_SoundController, Tessel::Inject{})
    .Field("m_PlayerPositionController", &VerticalMusicController::m_PlayerPositionController, Tessel::Inject{});

namespace Core::Sound {

// Returns the reason for a refusal, or nothing when the four heights are finite. Without this
// check a NaN height would pass through std::clamp in BlendAt and reach the sound service as the
// coefficient.
std::string MusicConfig::Validate() const {
    for (float v : {surfaceFadeStart, surfaceFadeEnd, caveStartLevel, caveMaxLevel}) {
        if (!std::isfinite(v)) {
            return "a height is not a finite number";
        }
    }
    return {};
}

AmbientBlend BlendAt(const MusicConfig& c, float height) {
    // The comparison is strict, so a height equal to caveStartLevel already belongs to the cave.
    if (height > c.caveStartLevel) {
        const float span = c.surfaceFadeStart - c.surfaceFadeEnd;
        // With a fade from 10 down to 0, height 4 gives (4 - 0) / 10 = 0.4. Equal fade heights
        // would divide by zero, so they give 0 instead.
        const float coef = span == 0 ? 0.0f : std::clamp((height - c.surfaceFadeEnd) / span, 0.0f, 1.0f);
        return {coef, c.surfaceSoundId};
    }
    const float span = c.caveStartLevel - c.caveMaxLevel;
    const float t = span == 0 ? 0.0f : std::clamp((height - c.caveMaxLevel) / span, 0.0f, 1.0f);
    // The cave runs the other way, growing with depth. With caveStartLevel -5 and caveMaxLevel
    // -25, height -10 gives t = 15 / 20 = 0.75 and a coefficient of 0.25. A zero span leaves t at
    // 0, which is the full coefficient of 1.
    return {1 - t, c.caveSoundId};
}

void VerticalMusicController::Init() {
    if (m_MusicConfig) {
        if (const std::string why = m_MusicConfig->Validate(); !why.empty()) {
            Engine::Debug::LogError("[VerticalMusicController] \"Config/Music\" refused: " + why);
            m_MusicConfig.reset();
        }
    }
    if (!m_MusicConfig) {
        Engine::Debug::LogError("[VerticalMusicController] no \"Config/Music\": the ambient channel stays silent");
        return;
    }
    // Set only once the config has been accepted, so Update does nothing after a refusal.
    m_Started = true;
    if (auto* position = m_PlayerPositionController.Get()) {
        CheckVerticalMusic(position->GetPosition().Position.y);
        m_VerticalChange = position->VerticalChange.Connect(
            [this](const Core::PlayerPosition::TransformData& data) { OnVerticalPlayerPositionChange(data); });
        return;
    }
    // The player is looked up once, here. If none is found, Update has nothing to read and the
    // channel is not updated.
    m_Player = Engine::Ref<Engine::Component>(Engine::FindObjectOfType<Trevik::Lunvar::MovementController>());
    if (Engine::Component* player = m_Player.Get()) {
        CheckVerticalMusic(player->transform().position().y);
    }
}

void VerticalMusicController::OnVerticalPlayerPositionChange(const Core::PlayerPosition::TransformData& data) {
    CheckVerticalMusic(data.Position.y);
}

void VerticalMusicController::Update() {
    if (!m_Started || m_PlayerPositionController) {
        return; // the position feature reports the changes
    }
    if (Engine::Component* player = m_Player.Get()) {
        CheckVerticalMusic(player->transform().position().y);
    }
}

void VerticalMusicController::CheckVerticalMusic(float height) {
    if (!m_MusicConfig || !std::isfinite(height)) {
        return;
    }
    // Truncated toward zero; heights beyond the int range are clamped rather than cast.
    const double truncated = std::clamp(std::trunc(static_cast<double>(height)), -2147483647.0, 2147483646.0);
    // Heights 5.0 and 5.9 both give 5, and everything between -1 and 1 gives 0. The upper clamp
    // stops one short of INT_MAX, the starting value of m_Depth, so the first finite height is
    // sure to count as a change.
    const auto depth = static_cast<int32_t>(truncated);
    if (depth == m_Depth) {
        return;
    }
    m_Depth = depth;
    // The blend uses the exact height, not the truncated one, which serves just to decide when to
    // update.
    const AmbientBlend blend = BlendAt(*m_MusicConfig, height);
    if (Common::Sound::SoundController* sound = m_SoundController.Get()) {
        sound->SetVerticalSoundSmooth(blend.coefficient, blend.clipId);
    } else if (Common::Sound::SoundController* registered = Common::Sound::SoundController::Registered()) {
        registered->SetVerticalSoundSmooth(blend.coefficient, blend.clipId);
    }
    m_CurrentSoundId = blend.clipId;
}

} // namespace Core::Sound
