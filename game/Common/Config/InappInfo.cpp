/*
 * Gives product types, keys and catalogue records their text forms, and hashes keys for the
 * unordered maps. Type names are parsed against the output of ToString, so both directions share
 * one spelling.
 */
#include "Common/Config/InappInfo.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/Format.h"

namespace Common::Purchaser {

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    // A number outside the enum comes out as digits: 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<ProductType> ParseProductType(std::string_view name) {
    for (const ProductType type :
         {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription}) {
        const std::string known = ToString(type);
        // The size check comes first because std::equal would otherwise read past the end of a
        // shorter name.
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return type;
        }
    }
    return std::nullopt;
}

std::string InappKey::ToString() const {
    return Engine::Format("{0}{1}", Type, ID);
}

size_t InappKeyHash::operator()(const InappKey& key) const noexcept {
    const size_t h = std::hash<std::string>{}(key.Type);
    // Both fields that equality compares enter the hash, so equal keys hash alike, as
    // unordered_map requires.
    return h ^ (std::hash<int32_t>{}(key.ID) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

std::string InappInfo::ToString() const {
    return Engine::Format("{0} ({1}) - {2}USD - {3} >> {4} ", Key.ToString(), ProductName, CostInUSD,
                          Common::Purchaser::ToString(ProductType), ProductId);
}

} // namespace Common::Purchaser
