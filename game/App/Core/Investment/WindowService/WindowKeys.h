#pragma once
// The keys of the game's declarative windows; each is also its template's asset key. The features that
// own them mark their view fields with FastWindow(key).
namespace App::Core::Investment::WindowService {

struct WindowKeys {
    static constexpr const char* OreInventory = "UI/Ore/Inventory/Window";
    static constexpr const char* GameSettings = "UI/Settings/Window";
    static constexpr const char* FindTreasure = "UI/Treasure/Window";
    static constexpr const char* LocationBuy = "UI/Locations/BuyWindow";
    static constexpr const char* SellOres = "UI/Ore/Sell/Window";
    static constexpr const char* Upgrade = "UI/Upgrade/Window";
    static constexpr const char* RateUs = "UI/RateUs/Window";
    static constexpr const char* NoAds = "NoAdsWindow";
};

} // namespace App::Core::Investment::WindowService
