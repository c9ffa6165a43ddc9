/*
 * Binds the shop's data structs to the field names used in the shop's two JSON texts. Lots nest in
 * modules and modules in ShopDto, while products nest in HardModuleDto, so the two roots are
 * deserialized separately. The strings are the data format: a member can be renamed freely, but a
 * changed string stops matching existing configs.
 */
#include "App/Core/Shop/Data/ShopDto.h"

#include "engine/reflect/Type.h"

namespace D = Core::Shop::Data;

DIGSITE_TYPE(Core::Shop::Data::ShopLotDto, "Core.Shop.Data.ShopLotDto")
    .Field("id", &D::ShopLotDto::id)
    .Field("item", &D::ShopLotDto::item)
    .Field("item-id", &D::ShopLotDto::item_id)
    .Field("preview", &D::ShopLotDto::preview)
    .Field("price", &D::ShopLotDto::price)
    .Field("currency", &D::ShopLotDto::currency)
    .Field("amount", &D::ShopLotDto::amount)
    .Field("weight", &D::ShopLotDto::weight);
// Names with a hyphen, such as "max-lots", can't be C++ identifiers, hence the underscore in the
// member.
DIGSITE_TYPE(Core::Shop::Data::ShopModuleDto, "Core.Shop.Data.ShopModuleDto")
    .Field("period", &D::ShopModuleDto::period)
    .Field("enabled", &D::ShopModuleDto::enabled)
    .Field("max-lots", &D::ShopModuleDto::max_lots)
    .Field("key", &D::ShopModuleDto::key)
    .Field("lots", &D::ShopModuleDto::lots);
// "hard-module" has the same shape as an entry of "modules" but stands outside that list.
DIGSITE_TYPE(Core::Shop::Data::ShopDto, "Core.Shop.Data.ShopDto")
    .Field("modules", &D::ShopDto::modules)
    .Field("hard-module", &D::ShopDto::hard_module);
DIGSITE_TYPE(Core::Shop::Data::ProductDto, "Core.Shop.Data.ProductDto")
    .Field("type", &D::ProductDto::type)
    .Field("id", &D::ProductDto::id)
    .Field("preview", &D::ProductDto::preview)
    .Field("localize-key", &D::ProductDto::localize_key)
    .Field("name", &D::ProductDto::name)
    .Field("inapp-type", &D::ProductDto::inapp_type)
    .Field("android-cost", &D::ProductDto::android_cost)
    .Field("ios-cost", &D::ProductDto::ios_cost)
    .Field("release-android-key", &D::ProductDto::release_android_key)
    .Field("release-ios-key", &D::ProductDto::release_ios_key)
    .Field("debug-android-key", &D::ProductDto::debug_android_key)
    .Field("debug-ios-key", &D::ProductDto::debug_ios_key);
DIGSITE_TYPE(Core::Shop::Data::HardModuleDto, "Core.Shop.Data.HardModuleDto")
    .Field("products", &D::HardModuleDto::products);
