/*
 * Gives each loader test a fresh app, a catalogue with four keys and a loader, and leaves it to
 * the test when queued loads begin to run. SetUp installs the content and an empty scene; until
 * StartController is called, requests just sit in the queue, while synchronous loads work straight
 * away. Holds asks the content catalogue directly, so a test can compare the loader's cache with
 * what is really held.
 */
#pragma once
// A headless app with a content catalogue of a few assets, the game's loader (10 s release) and the
// controller that drives it.
#include <gtest/gtest.h>

#include <memory>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/External/AssetLoaderController.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "HeadlessApp.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Tests {
class LoaderProbe : public Engine::Component {
public:
    // Starts at 0, so a 3 read from a clone proves that the template's field was applied.
    int32_t m_Value = 0;
};
class OtherProbe : public Engine::Component {};
} // namespace Tests

namespace Testing {

inline std::unique_ptr<ResourceManager::AssetLoader> MakeGameLoader() {
    using namespace ResourceManager;
    return std::make_unique<AssetLoader>(std::make_unique<DestroyStrategy::CommonDestroyStrategy>(),
                                         std::make_unique<UnloadStrategy::TimeUnloadStrategy>(10.0f),
                                         std::make_unique<ContextUnloader::SimpleContextUnloader>());
}

class LoaderFixture : public ::testing::Test {
protected:
    // At 0.25 s a frame, four frames make a second and the sums stay exact. A derived fixture can
    // pass another frame time.
    explicit LoaderFixture(double frameTime = 0.25) : app(frameTime) {}

    void SetUp() override {
        app.AddContent("Catalogue/Test.json", R"({"assets": {
            "Config/Health": {"file": "Config/Health.json", "kind": "text"},
            "Config/Battery": {"file": "Config/Battery.json", "kind": "text"},
            "Player/Probe": {"file": "Templates/Probe.json", "kind": "template"},
            "Icons/Lamp": {"file": "Sprites/Lamp.png", "kind": "sprite"}}})");
        app.AddContent("Config/Health.json", R"({"m_MaxHealth": 100})");
        app.AddContent("Config/Battery.json", R"({"m_Max": 5})");
        // The component type is found by its registered name. AssetLoaderTest.cpp holds that
        // registration, so other tests that clone this template depend on it being linked in.
        app.AddContent(
            "Templates/Probe.json",
            R"({"name": "Probe", "components": [{"type": "Tests.LoaderProbe", "fields": {"m_Value": 3}}]})");
        app.AddContent("Sprites/Lamp.png", "png");
        app.LoadScene("StartScene", R"({"objects": []})");
        app.Frames(1);
    }

    // Starts the controller's routines, as the start scene's resource stage does.
    Common::ResourceManager::External::AssetLoaderController& StartController() {
        auto* object = Engine::Object::Create("AssetLoaderController");
        controller = object->AddComponent<Common::ResourceManager::External::AssetLoaderController>();
        // The controller borrows the loader and needs it before Init starts the routines that work
        // on it.
        controller->m_AssetLoader = loader.get();
        controller->Init();
        return *controller;
    }

    [[nodiscard]] int Holds(const char* key) const {
        return Engine::Assets::ContentCatalogue::Instance().HoldCount(key);
    }

    Testing::HeadlessApp app;
    // Declared after app and therefore destroyed before it, while the app still exists.
    std::unique_ptr<ResourceManager::AssetLoader> loader = MakeGameLoader();
    // Null until StartController is called, and not owned by the fixture.
    Common::ResourceManager::External::AssetLoaderController* controller = nullptr;
};

} // namespace Testing
