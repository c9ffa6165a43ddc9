#pragma once
// How much a VelkaPool grows when it runs out of free items.
namespace Utils::VelkaPoolSystem {

class IEnsureCapacityStrategy {
public:
    virtual ~IEnsureCapacityStrategy() = default;
    [[nodiscard]] virtual int GetNewCount(int oldCount) const = 0;
};

class AddOneEnsureCapacityCount final : public IEnsureCapacityStrategy {
public:
    [[nodiscard]] int GetNewCount(int oldCount) const override { return oldCount + 1; }
};

class AddTenEnsureCapacityCount final : public IEnsureCapacityStrategy {
public:
    [[nodiscard]] int GetNewCount(int oldCount) const override { return oldCount + 10; }
};

} // namespace Utils::VelkaPoolSystem
