/*
 * Adds the HUD's objects to the player scene's JSON, finds them again by name and wires them by
 * hand. The HUD controller gets the bus, the canvas, the asset loader and the gold account first,
 * and its Init comes last, so that it starts with all of them set.
 */
#include "HudFixture.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "PopupCanvasScene.h"
#include "engine/assets/ContentCatalogue.h"

namespace Testing {

namespace {
// The text starts with a comma because it continues the player scene's own list of objects; an
// empty argument adds nothing.
std::string Objects(const std::string& hudComponents, const std::string& extraObjects) {
    return R"(,
      )" + std::string(Testing::kMainCanvasObject) +
           R"(,
      {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
      {"name":"Hud","components":[{"type":"Core.UI.MainWindowController"})" +
           hudComponents + "]}" + extraObjects;
}
} // namespace

HudFixture::HudFixture(const std::string& hudComponents, const std::string& extraObjects)
    : fixture(Objects(hudComponents, extraObjects)),
      loader(std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
             std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()) {
    Engine::Assets::ContentCatalogue::Instance().Reset();
    auto& app = fixture.app();
    fixture.Teleport({0, 0, 0});
    hud = app.Find("Hud")->GetComponent<Core::UI::MainWindowController>();
    hud->m_EventManager = &fixture.bus();
    hud->m_MainCanvas = app.Find("MainCanvas")->GetComponent<App::Core::Canvases::External::MainCanvas>();
    hud->m_AssetLoaderController = &loader;
    auto* gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
    gold->m_EventManager = &fixture.bus();
    gold->m_GoldCurrencyData = &goldData;
    hud->m_GoldCurrencyController = gold;
    hud->Init();
}

HudFixture::~HudFixture() {
    // The catalogue is shared through Instance(), so what this HUD left in it is cleared before
    // another test runs.
    Engine::Assets::ContentCatalogue::Instance().Reset();
}

} // namespace Testing
