// The survival controllers in one frame of play: the jetpack's thrust and the flashlight's and the jetpack's
// drains on the battery, health standing in lava (its tick routine and tint running), the deathbed and its
// overlay waiting. The frame of an otherwise empty scene is measured alongside, so the difference is theirs.
#include <benchmark/benchmark.h>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/Battery/BatteryController.h"
#include "Core/Flashlight/FlashlightController.h"
#include "Core/Health/HealthController.h"
#include "Core/Jetpack/JetpackController.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "HeadlessApp.h"
#include "engine/core/Time.h"

namespace {

// Times one frame of the survival controllers against a frame of a nearly empty scene. The
// constructor loads a scene of bare controllers, points them at the bus, configs and saves held
// here, starts them, and leaves the flashlight toggled and the lava entered. Frame() then makes
// the player's requests of the jetpack and the battery and advances the application by one frame.
// The components keep the addresses of these members, so a Survival has to stay where it was
// built: don't copy or move it.
struct Survival {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    App::Core::Currency::External::GoldCurrencyData goldData;
    Core::Health::Data::HealthSave healthSave;
    Core::Battery::BatteryUpgradeController batteryUpgrade;
    Core::Battery::Data::BatterySave batterySave;
    Core::Flashlight::FlashlightConfigController flashConfig;
    Core::Flashlight::FlashlightUpgradeController flashUpgrade;
    Core::Flashlight::Data::FlashlightSave flashSave;
    Core::Jetpack::JetpackConfigController jetConfig;
    Core::Jetpack::JetpackUpgradeController jetUpgrade;
    Core::Jetpack::Data::JetpackSave jetSave;
    Core::Flashlight::FlashlightController* flashlight = nullptr;
    Core::Jetpack::JetpackController* jetpack = nullptr;
    Core::Battery::BatteryController* battery = nullptr;

    // Three stages that can't be swapped: load the scene, fill in the components' pointers and
    // configs, then call the Init methods. The object names and component types in the JSON must
    // stay in step with the Find and GetComponent calls below.
    Survival() {
        bus.Init();
        app.LoadScene("Bench", R"({"objects":[
          {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
          {"name":"Dead","components":[{"type":"Core.PlayerDead.PlayerDeadController"}]},
          {"name":"Health","components":[{"type":"Core.Health.HealthController"}]},
          {"name":"Battery","components":[{"type":"Core.Battery.BatteryController"}]},
          {"name":"Flashlight","components":[{"type":"Core.Flashlight.FlashlightController"}]},
          {"name":"Jetpack","components":[{"type":"Core.Jetpack.JetpackController"}]}]})");
        auto* gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus;
        gold->m_GoldCurrencyData = &goldData;
        auto* dead = app.Find("Dead")->GetComponent<Core::PlayerDead::PlayerDeadController>();
        dead->m_EventManager = &bus;
        auto* health = app.Find("Health")->GetComponent<Core::Health::HealthController>();
        // Lava that never kills: the routine and the tint run without the deathbed closing the bench.
        health->m_Config = Core::Health::Data::HealthConfig{5, 10, 15, 0, 15, 30, 30};
        health->m_EventManager = &bus;
        health->m_Save = &healthSave;
        health->m_GoldCurrencyController = gold;
        health->m_PlayerDeadController = dead;
        battery = app.Find("Battery")->GetComponent<Core::Battery::BatteryController>();
        // The battery and its upgrade controller are given the same config and the same save, so
        // the two agree. Finish the config before it is assigned to them.
        Core::Battery::Data::BatteryMainConfig config;
        config.upgrade.levels.resize(1);
        config.options = {{1e30f}};
        batteryUpgrade.m_Config = config;
        batteryUpgrade.m_Save = &batterySave;
        batterySave.is_first_launch = true;
        battery->m_Config = config;
        battery->m_EventManager = &bus;
        battery->m_Upgrade = &batteryUpgrade;
        battery->m_GoldCurrencyController = gold;
        battery->m_PlayerDeadController = dead;
        battery->m_Save = &batterySave;
        // Main starts out empty, so emplace() has to come before it is reached through the arrow.
        // The same goes for jetConfig below.
        flashConfig.Main.emplace();
        flashConfig.Main->levels = {{1, 8, 30, 0.5f}};
        flashUpgrade.m_Config = &flashConfig;
        flashUpgrade.m_Save = &flashSave;
        jetConfig.Main.emplace();
        jetConfig.Main->options = {{6, 5, 2}};
        jetUpgrade.m_Config = &jetConfig;
        jetUpgrade.m_Save = &jetSave;
        flashlight = app.Find("Flashlight")->GetComponent<Core::Flashlight::FlashlightController>();
        flashlight->m_EventManager = &bus;
        flashlight->m_Config = &flashConfig;
        flashlight->m_Upgrade = &flashUpgrade;
        jetpack = app.Find("Jetpack")->GetComponent<Core::Jetpack::JetpackController>();
        jetpack->m_Config = &jetConfig;
        jetpack->m_Upgrade = &jetUpgrade;
        // By now every pointer set above is in place, so no Init meets a half-wired neighbour.
        dead->Init();
        health->Init();
        battery->Init();
        flashlight->Init();
        jetpack->Init();
        flashlight->Toggle();
        // Sent after the last Init, so whatever the event reaches is already set up.
        bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
        // Two untimed frames let the first-frame work pass before measuring; BM_EmptyFrame runs
        // the same two.
        app.Frames(2);
    }

    // What the player asks of them each frame, then the frame itself.
    void Frame() {
        // Read before the frame advances, so this is the step of the frame already run. It turns
        // an energy rate into one frame's drain: a rate of 5 at a step of 0.02 takes 0.1.
        const float dt = Engine::Time::deltaTime();
        const auto thrust = jetpack->CalculateVerticalSpeed(true, 0.5f);
        benchmark::DoNotOptimize(thrust);
        (void)battery->TryDecreaseValue(jetpack->GetEnergy() * dt);
        (void)battery->TryDecreaseValue(flashlight->GetEnergy() * dt);
        app.Frames(1);
    }
};

void BM_SurvivalFrame(benchmark::State& state) {
    // Built outside the loop, so scene loading and wiring aren't timed. State carries over from
    // one iteration to the next.
    Survival s;
    for (auto _ : state) {
        s.Frame();
    }
}
BENCHMARK(BM_SurvivalFrame)->Unit(benchmark::kMicrosecond);

// The baseline to subtract: if this read 20 us and BM_SurvivalFrame 26 us, the controllers would
// cost 6 us a frame.
void BM_EmptyFrame(benchmark::State& state) {
    Testing::HeadlessApp app;
    app.LoadScene("Bench", R"({"objects":[{"name":"Nothing"}]})");
    app.Frames(2);
    for (auto _ : state) {
        app.Frames(1);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
