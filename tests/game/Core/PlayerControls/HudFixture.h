#pragma once
// The player scene with the shipped HUD made by its controller: the main canvas with its safe area and
// unsafe overlay, the gold account, and the HUD controller on the object "Hud" beside the test's own
// components. The catalogue is read afresh for each fixture.
#include <string>

#include "../Player/PlayerFixture.h"
#include "App/Core/Currency/External/CurrencyData.h"
#include "Common/ResourceManager/AssetLoader.h"

namespace Core::UI {
class MainWindowController;
}

namespace Testing {

class HudFixture {
public:
    // `hudComponents`: more components of "Hud", each with a leading comma; `extraObjects`: more objects of
    // the scene, each with a leading comma.
    HudFixture(const std::string& hudComponents, const std::string& extraObjects);
    ~HudFixture();
    HudFixture(const HudFixture&) = delete;
    HudFixture& operator=(const HudFixture&) = delete;

    PlayerFixture fixture;
    ResourceManager::AssetLoader loader;
    App::Core::Currency::External::GoldCurrencyData goldData;
    Core::UI::MainWindowController* hud = nullptr;
};

} // namespace Testing
