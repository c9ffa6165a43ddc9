#pragma once
// An item was upgraded: its analytics name and its level after the upgrade.
#include <cstdint>
#include <string>

namespace Core::Upgrades::Data::Events {

class UpgradeEvent {
public:
    UpgradeEvent(std::string instrument, int32_t level) : m_Instrument(std::move(instrument)), m_Level(level) {}
    [[nodiscard]] const std::string& Instrument() const { return m_Instrument; }
    [[nodiscard]] int32_t Level() const { return m_Level; }

private:
    std::string m_Instrument;
    int32_t m_Level = 0;
};

} // namespace Core::Upgrades::Data::Events
