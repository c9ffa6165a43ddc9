#pragma once
// The game's effect names (clips "Sounds/<name>"), and which signal plays which of them at what volume.
#include <array>
#include <string_view>

namespace Core::Sound {

namespace SoundsDefinition {
inline constexpr const char* Digging = "1_digging";
inline constexpr const char* Rock = "2_rock";
inline constexpr const char* TakeStone = "3_take_stone";
inline constexpr const char* DynamiteBoom = "4_dynamite_boom";
inline constexpr const char* Sell = "5_sell";
inline constexpr const char* Buy = "6_buy";
inline constexpr const char* Jetpack = "7_jetpack";
inline constexpr const char* Walking = "8_walking";
inline constexpr const char* BigTreasure = "9_bigTreasure";
inline constexpr const char* Lava = "10_lava";
inline constexpr const char* Notification = "11_notification";
inline constexpr const char* NotificationCritical = "12_notification_critical";
inline constexpr const char* Drill = "13_drill";
inline constexpr const char* Damage = "14_damage";
inline constexpr const char* OreDestroy = "15_ore_destroyed";
inline constexpr const char* FlashlightOn = "16_flashlight_on";
inline constexpr const char* FlashlightOff = "17_flashlight_off";
inline constexpr const char* MetalDetectorOut = "18_metal_detector_out";
inline constexpr const char* MetalDetectorAway = "19_metal_detector_away";
inline constexpr const char* MetalDetectorUp = "20_metal_detector_up";
inline constexpr const char* MetalDetectorDown = "21_metal_detector_down";
inline constexpr const char* Landing = "22_landing";
inline constexpr const char* OpenWindow = "23_open_window";
inline constexpr const char* Heal = "24_heal";
inline constexpr const char* Charge = "25_charge";
inline constexpr const char* DynamiteFuse = "26_dynamite_fuse";
inline constexpr const char* Fall = "27_fall";

inline constexpr std::array<const char*, 27> All = {
    Digging, Rock, TakeStone, DynamiteBoom, Sell, Buy, Jetpack, Walking, BigTreasure,
    Lava, Notification, NotificationCritical, Drill, Damage, OreDestroy, FlashlightOn, FlashlightOff,
    MetalDetectorOut, MetalDetectorAway, MetalDetectorUp, MetalDetectorDown, Landing, OpenWindow, Heal,
    Charge, DynamiteFuse, Fall};
} // namespace SoundsDefinition

// What a signal does with its sound.
enum class SoundAction {
    OneShot,    // play once
    Purchase,   // "6_buy", then "24_heal" for "health" or "25_charge" for "battery"
    Toggle,     // the on sound for true, `offSound` for false
    LoopToggle, // loop for kLoopTime on true, stop at once on false
    LoopStart,  // loop for kLoopTime
    LoopStop,   // stop at once
};

struct SignalSound {
    std::string_view signal;
    const char* sound;
    float volume;
    SoundAction action = SoundAction::OneShot;
    const char* offSound = nullptr;
};

// Loops run at most this long unless stopped earlier.
inline constexpr float kLoopTime = 60;

// Every signal the game sounds follow, in the order they are heard.
inline constexpr std::array<SignalSound, 26> kSignalSounds = {{
    {"OnTakeTreasure", SoundsDefinition::TakeStone, 1},
    {"OnTakeOre", SoundsDefinition::TakeStone, 1},
    {"OnSellOres", SoundsDefinition::Sell, 1},
    {"OnCollectTreasure", SoundsDefinition::Sell, 1},
    {"OnBuyComplete", SoundsDefinition::Buy, 1, SoundAction::Purchase},
    {"OnBombDamage", SoundsDefinition::DynamiteBoom, 1},
    {"OnDigHitBarrier", SoundsDefinition::Rock, 1},
    {"OnDig", SoundsDefinition::Digging, 0.7f},
    {"OnUseJetpack", SoundsDefinition::Jetpack, 0.15f},
    {"OnFootStepped", SoundsDefinition::Walking, 0.6f},
    {"OnDigBigTreasure", SoundsDefinition::BigTreasure, 1},
    {"OnLavaEnter", SoundsDefinition::Lava, 1, SoundAction::LoopStart},
    {"OnLavaExit", SoundsDefinition::Lava, 1, SoundAction::LoopStop},
    {"OnNotification", SoundsDefinition::Notification, 1},
    {"OnNotificationCritical", SoundsDefinition::NotificationCritical, 1},
    {"OnOreDestroy", SoundsDefinition::OreDestroy, 1},
    {"OnDamage", SoundsDefinition::Damage, 1},
    {"OnFlashlightToggle", SoundsDefinition::FlashlightOn, 1, SoundAction::Toggle, SoundsDefinition::FlashlightOff},
    {"OnMetalDetectorOut", SoundsDefinition::MetalDetectorOut, 1},
    {"OnMetalDetectorAway", SoundsDefinition::MetalDetectorAway, 1},
    {"OnMetalDetectorUp", SoundsDefinition::MetalDetectorUp, 1},
    {"OnMetalDetectorDown", SoundsDefinition::MetalDetectorDown, 1},
    {"OnLanding", SoundsDefinition::Landing, 0.7f},
    {"OnOpenWindow", SoundsDefinition::OpenWindow, 1},
    {"OnDynamiteFuse", SoundsDefinition::DynamiteFuse, 1},
    {"OnDigDrill", SoundsDefinition::Drill, 0.7f, SoundAction::LoopToggle},
}};

// The row of a signal, or none.
[[nodiscard]] constexpr const SignalSound* FindSignalSound(std::string_view signal) {
    for (const SignalSound& s : kSignalSounds) {
        if (s.signal == signal) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace Core::Sound
