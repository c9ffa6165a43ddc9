/*
 * The structs serve as named scopes for static constexpr members, so no instance is needed to read
 * them. The texts are const char* values: == between two of them compares addresses, so compare
 * them as strings.
 */
#pragma once
// Constants shared by the gameplay features. The stage orders (Order) live with the start-up machine.
#include <cstdint>

#include "Korvex/Scripts/Order.h"

namespace Core::Tech::Const {

struct BuyItem {
    static constexpr const char* Battery = "battery";
    static constexpr const char* Bomb = "bomb";
    static constexpr const char* Health = "health";
    static constexpr const char* Ads = "ads";
};

// One is an integer and the other two are floats, so One / MaxPercents is a float division and
// gives 0.01, not 0.
struct MathConst {
    static constexpr int32_t One = 1;
    static constexpr float RecursionLimit = 100.0f;
    static constexpr float MaxPercents = 100.0f;
};

struct MiscConst {
    static constexpr float TutorialDelay = 3.0f;
};

// Numbering starts at 1, so a zero-initialised value matches no method.
struct ShovelMethod {
    static constexpr int32_t Dig = 1;
    static constexpr int32_t Drill = 2;
    static constexpr int32_t Crazy = 3;
};

// There is no step 8.
struct TutorialStep {
    static constexpr int32_t Move = 1;
    static constexpr int32_t Dig = 2;
    static constexpr int32_t Garage = 3;
    static constexpr int32_t Boom = 4;
    static constexpr int32_t Fly = 5;
    static constexpr int32_t NewLocation = 6;
    static constexpr int32_t BuyDynamite = 7;
    static constexpr int32_t TicketToRide = 9;
    static constexpr int32_t Target = 10;
};

namespace Ad {

// These values are capitalised while AdType's are lower case, so the two sets do not match in a
// case-sensitive comparison.
struct AdAnalyticsFormat {
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* Rewarded = "Rewarded";
};

struct AdsPlacement {
    static constexpr const char* RestoreHealth = "RestoreHealth";
    static constexpr const char* RestoreEnergy = "RestoreEnergy";
    static constexpr const char* SaleInventory = "SaleInventory";
};

struct AdType {
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Rewarded = "rewarded";
};

} // namespace Ad

} // namespace Core::Tech::Const
