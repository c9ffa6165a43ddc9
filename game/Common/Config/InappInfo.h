#pragma once
// A product of the store catalogue and its key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Common::Purchaser {

// The store's product type.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

[[nodiscard]] std::string ToString(ProductType type);
// The type of a name in any letter case ("consumable", "NonConsumable"); none for another text.
[[nodiscard]] std::optional<ProductType> ParseProductType(std::string_view name);

struct InappKey {
    int32_t ID = 0;
    std::string Type;

    InappKey() = default;
    InappKey(int32_t id, std::string type) : ID(id), Type(std::move(type)) {}

    [[nodiscard]] bool operator==(const InappKey&) const = default;
    // The type followed by the id: "gold1".
    [[nodiscard]] std::string ToString() const;
};

struct InappKeyHash {
    size_t operator()(const InappKey& key) const noexcept;
};

struct InappInfo {
    InappKey Key;
    Common::Purchaser::ProductType ProductType = Common::Purchaser::ProductType::Consumable;
    float CostInUSD = 0.0f;
    std::string ProductId;
    std::string ProductName;

    // "key (name) - costUSD - type >> productId ".
    [[nodiscard]] std::string ToString() const;
};

} // namespace Common::Purchaser
