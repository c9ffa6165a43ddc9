#pragma once
// The ad service as the start scene leaves it, for the tests of features that ask for ads: an object
// "AdService" with the AdsController (put kAdServiceObject into the test scene), started on the ads
// stand-in and run until its rewarded ad is loaded, and the game's facade wired to it.
#include <gtest/gtest.h>

#include <string>

#include "Common/Advertisement/AdsController.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Ads/GameAdsController.h"
#include "HeadlessApp.h"
#include "engine/assets/ContentCatalogue.h"

namespace Testing {

inline constexpr const char* kAdServiceObject =
    R"({"name":"AdService","components":[{"type":"Common.Advertisement.AdsController"}]})";

// The stand-in's settings for these tests: ads that end at the next frame (the shipped ones last 3 s);
// `extra` adds keys ("\"rewarded.outcome\": \"close_early\"").
inline std::string AdsSdkSettings(const std::string& extra = "") {
    return std::string(R"({"rewarded.length_seconds": 0, "interstitial.length_seconds": 0)") +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// The asset loader and balance reader an ad service reads its "AdBalance" with.
// A fresh loader for each start: a held asset is answered from the loader's cache.
struct AdBalanceSource {
    std::unique_ptr<ResourceManager::AssetLoader> loader = Make();
    Common::Balance::BalanceJsonReader reader;
    static std::unique_ptr<ResourceManager::AssetLoader> Make() {
        return std::make_unique<ResourceManager::AssetLoader>(
            std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
            std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>());
    }
};

// Starts the scene's "AdService" with `balance` as its "AdBalance" (empty: the shipped one, interstitials
// on, no banner), wires `ads` to it and runs until its rewarded ad is loaded (when `waitForRewarded`).
inline Common::Advertisement::AdsController*
StartAdService(HeadlessApp& app, Core::Ads::GameAdsController* ads, AdBalanceSource& source,
               const std::string& balance = "", bool waitForRewarded = true) {
    if (!balance.empty()) {
        app.AddContent("Balance/AdBalance.json", balance);
        // The catalogue keeps a text that is held: the test's new balance is read afresh.
        Engine::Assets::ContentCatalogue::Instance().Reset();
    }
    source.loader = AdBalanceSource::Make();
    (void)source.loader->LoadSync<Engine::Assets::TextAsset>("AdBalance");
    Engine::Object* object = app.Find("AdService");
    auto* service = object ? object->GetComponent<Common::Advertisement::AdsController>() : nullptr;
    EXPECT_NE(service, nullptr) << "the test scene has no AdService object";
    if (!service) {
        return nullptr;
    }
    service->m_AssetLoader = source.loader.get();
    service->m_BalanceReader = &source.reader;
    service->Init();
    for (int i = 0; i < 120 && waitForRewarded && !service->IsRewardReady(); ++i) {
        app.Frames(1);
    }
    if (ads) {
        ads->m_AdsController = service;
        ads->Init();
    }
    return service;
}

} // namespace Testing
