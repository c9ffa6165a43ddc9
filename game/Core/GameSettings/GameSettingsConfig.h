#pragma once
// The settings window's configuration ("Config/Settings": the raw values at each slider's two ends) and
// its saved record ("GameSettingsSave": the raw values last chosen).
#include <optional>
#include <string>

#include "Common/Data/IData.h"
#include "Core/PlayerControls/PlayerInputController.h"

namespace Core::GameSettings::Data {

struct FloatRange {
    float min = 0;
    float max = 1;

    // (raw − min) / (max − min); the range is checked at load, so the ends differ.
    [[nodiscard]] float Normalize(float raw) const { return (raw - min) / (max - min); }
    [[nodiscard]] float Denormalize(float n) const { return min + (max - min) * n; }
};

struct GameSettingsConfig {
    FloatRange sensitivity{0.5f, 10};
    FloatRange sound{0, 1};
    FloatRange music{0, 1};

    // Empty when usable: finite ends that differ, for each slider.
    [[nodiscard]] std::string Validate() const;
};

class GameSettingsSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "GameSettingsSave"; }
    // Sound and music at 1, the look's sensitivity from the player-input configuration.
    void WhenCreateNewData() override;
    void BeforeSerialize() override {}

    std::optional<Core::Player::Data::Config::PlayerInputConfig> m_PlayerInputConfig;
    float sensitivity = 5;
    float sound = 1;
    float music = 1;
};

} // namespace Core::GameSettings::Data
