/*
 * Small immutable value classes that carry an amount, and for items also an id, from the code that
 * grants them to the collectors. The base has no data, so a receiver finds the concrete class
 * through RTTI before reading the amount.
 */
#pragma once
// The shop's rewards (a family apart from the treasure rewards): what a paid lot turns into.
#include <cstdint>
#include <string>

namespace Core::RewardSystem::Reward {

class IReward {
public:
    // This virtual destructor also makes the class polymorphic, which dynamic_cast and typeid on
    // an IReward reference depend on.
    virtual ~IReward() = default;
};

class GoldReward final : public IReward {
public:
    explicit GoldReward(int64_t amount) : m_Amount(amount) {}
    [[nodiscard]] int64_t GetAmount() const { return m_Amount; }

private:
    int64_t m_Amount;
};

class DiamondReward final : public IReward {
public:
    explicit DiamondReward(int64_t amount) : m_Amount(amount) {}
    [[nodiscard]] int64_t GetAmount() const { return m_Amount; }

private:
    int64_t m_Amount;
};

class ItemReward final : public IReward {
public:
    ItemReward(int32_t amount, std::string item) : m_Amount(amount), m_Item(std::move(item)) {}
    [[nodiscard]] int32_t GetAmount() const { return m_Amount; }
    [[nodiscard]] const std::string& GetItemId() const { return m_Item; }

private:
    int32_t m_Amount;
    std::string m_Item;
};

} // namespace Core::RewardSystem::Reward
