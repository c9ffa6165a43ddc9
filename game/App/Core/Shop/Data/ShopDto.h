/*
 * Plain value structs that carry the parsed shop configuration to the module controllers, which
 * copy what they need. A product and the lot that rewards it are joined only by having equal ids.
 */
#pragma once
// "ShopConfig" (the modules and their lots) and "ShopProducts" (the in-app products) as the shop reads
// them.
#include <cstdint>
#include <string>
#include <vector>

namespace Core::Shop::Data {

enum class ShopCurrency { Free, Soft, Hard, Real };

struct ShopLotDto {
    int32_t id = 0;
    std::string item;
    std::string item_id;
    std::string preview;
    int64_t price = 0;
    std::string currency;
    int32_t amount = 0;
    int32_t weight = 0;
};

struct ShopModuleDto {
    int32_t period = 0;
    bool enabled = false;
    // Must equal lots.size(), or ShopController leaves the module out.
    int32_t max_lots = 0;
    std::string key;
    std::vector<ShopLotDto> lots;
};

struct ShopDto {
    std::vector<ShopModuleDto> modules;
    ShopModuleDto hard_module;
};

struct ProductDto {
    std::string type;
    int32_t id = 0;
    std::string preview;
    std::string localize_key;
    std::string name;
    std::string inapp_type;
    // Used as the key for looking up the displayed price text, not displayed itself.
    int32_t android_cost = 0;
    int32_t ios_cost = 0;
    std::string release_android_key;
    std::string release_ios_key;
    std::string debug_android_key;
    std::string debug_ios_key;
};

struct HardModuleDto {
    std::vector<ProductDto> products;
};

} // namespace Core::Shop::Data
