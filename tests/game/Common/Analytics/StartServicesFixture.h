#pragma once
// A start scene with the analytics, profile and segmentation controllers of the shipped one, started by
// the container and the start-up machine as the game starts it; tiny meta and core scenes after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"

namespace Testing {

class StartServicesFixture : public ::testing::Test {
protected:
    void SetUp() override { NewApp(); }

    // A fresh application on a fresh data folder, or on a copy of `from` (the same device started again).
    void NewApp(const std::string& from = "", bool withAttribution = true) {
        app.reset();
        app = std::make_unique<HeadlessApp>();
        if (!from.empty()) {
            std::filesystem::copy(from, app->dataDir(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            Engine::Prefs::Load();
        }
        app->AddContent(
            "Scenes/StartScene.json",
            R"({"name":"StartScene","objects":[
            {"name":"TesselController","components":[{"type":"Core.TesselControllers.TesselController"}]},
            {"name":"AssetLoaderController","components":[{"type":"Common.ResourceManager.External.AssetLoaderController"}]},
            {"name":"AdsController","components":[{"type":"Common.Advertisement.AdsController","fields":{"m_IsDebug":true}}]},
            {"name":"AnalyticsController","components":[{"type":"Common.Analytics.AnalyticsController"}]},
            )" +
                std::string(
                    withAttribution
                        ? R"({"name":"AttributionSdk","components":[{"type":"Common.Analytics.AttributionSdkObject"}]},)"
                        : "") +
                R"(
            {"name":"PlayerCommonController","components":[{"type":"Common.PlayerCommon.PlayerCommonController"}]},
            {"name":"SegmentationController","components":[{"type":"Core.Segmentation.SegmentationController"}]},
            {"name":"StartSceneManager","components":[{"type":"Core.SceneManagers.StartScene.StartSceneManager"}]}]})");
        app->AddContent("Scenes/MetaScene.json", R"({"name":"MetaScene","objects":[
            {"name":"TesselSecondaryController","components":[{"type":"Core.TesselControllers.TesselSecondaryController"}]}]})");
    }

    // Starts the start scene and runs until its start-up is over (the first frames of the device-id query
    // answer after its half second included).
    void Start() {
        Engine::SceneManager::LoadSceneAsync("StartScene");
        for (int i = 0; i < 600 && !app->log().Contains("postInit stage: Start final stage"); ++i) {
            app->Frames(1);
        }
        ASSERT_TRUE(app->log().Contains("postInit stage: Start final stage"));
        app->Frames(90);
    }
    [[nodiscard]] std::vector<nlohmann::ordered_json> Journal() const {
        return ReadServicesJournal(app->dataDir());
    }

    std::unique_ptr<HeadlessApp> app;
};

} // namespace Testing
