#pragma once
// What the upgrade controller announces after each bought level.
#include <cstdint>
#include <string>
#include <utility>

namespace Core::Upgrades::Data::Events {

// The upgraded item's analytics name and its level after the upgrade.
class UpgradeEvent {
public:
    UpgradeEvent() = default;
    UpgradeEvent(std::string instrument, int32_t level) : Instrument(std::move(instrument)), Level(level) {}

    std::string Instrument;
    int32_t Level = 0;
};

// UpgradeEvent: an item was upgraded.
struct OnUpgrade {};

} // namespace Core::Upgrades::Data::Events
