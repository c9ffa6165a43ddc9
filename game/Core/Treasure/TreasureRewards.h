#pragma once
// The treasure reward family: what a treasure kind pays. A reward list in "Config/Treasure" names each
// element's class with "$type"; only the classes here can be read.
#include <cstdint>
#include <string>

namespace Core::Reward {

class IReward {
public:
    virtual ~IReward() = default;
    // The reward type key, the registered name of the reward's class.
    [[nodiscard]] virtual std::string Type() const = 0;
};

// An amount of a currency, drawn from min (inclusive) to max (exclusive) with the shared generator, once:
// it is remembered, so a drawn 0 stays 0 and the amount shown is the amount paid. A preset amount other
// than 0 counts as drawn. "max" at or below "min" gives "min".
class DrawnReward : public IReward {
public:
    [[nodiscard]] int32_t Reward();

    int32_t min = 0;
    int32_t max = 0;
    int32_t m_Reward = 0;

private:
    bool m_IsDrawn = false;
};

class GoldReward final : public DrawnReward {
public:
    static constexpr const char* TypeKey = "Core.Reward.GoldReward";
    [[nodiscard]] std::string Type() const override { return TypeKey; }
};

class TicketReward final : public DrawnReward {
public:
    static constexpr const char* TypeKey = "Core.Reward.TicketReward";
    [[nodiscard]] std::string Type() const override { return TypeKey; }
};

// A trophy: its id names the trophy view that appears in the world.
class CollectableReward final : public IReward {
public:
    static constexpr const char* TypeKey = "Core.Reward.CollectableReward";
    [[nodiscard]] std::string Type() const override { return TypeKey; }

    int32_t id = 0;
    std::string key;
};

// No collector pays it: it is neither shown nor paid.
class ItemReward final : public IReward {
public:
    static constexpr const char* TypeKey = "Core.Reward.ItemReward";
    [[nodiscard]] std::string Type() const override { return m_Type; }

    std::string key;
    int32_t count = 0;
    std::string m_Type = TypeKey;
};

} // namespace Core::Reward
