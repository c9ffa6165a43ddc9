/*
 * Carries out the debug commands behind the main tab's buttons. Commands with a fixed action are
 * built from CallCheat and a small function; those that need a number, such as an amount of money,
 * have a class of their own. Creating a command does not touch the container: the lookup happens
 * inside Activate, so a missing controller shows up as an exception on the click, which RunCheat
 * logs. The Make functions hand out shared pointers to ICheatBlock, which keeps the concrete
 * classes private to this code.
 */
#include "Common/Testing/Cheats.h"

#include <memory>
#include <vector>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/Testing/TuneFPS.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/Battery/BatteryConfig.h"
#include "Core/Battery/BatteryController.h"
#include "Core/Flashlight/FlashlightConfig.h"
#include "Core/Health/HealthController.h"
#include "Core/Items/InventoryController.h"
#include "Core/Jetpack/JetpackConfig.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "Core/PlayerPosition/PlayerPositionController.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/HapticsSdk.h"

namespace Common::Testing {

namespace {

using Gold = App::Core::Currency::External::GoldCurrencyController;

// A command whose effect is one call on its controller.
template <typename T> class CallCheat final : public ControllerCheat<T> {
public:
    using Action = void (*)(T&);
    CallCheat(std::string name, Action action) : m_Name(std::move(name)), m_Action(action) {}
    // The base class depends on T, so Controller() is found only through this->; a bare call would
    // not compile.
    void Activate() override { m_Action(this->Controller()); }
    [[nodiscard]] std::string GetName() override { return m_Name; }

private:
    std::string m_Name;
    Action m_Action;
};

// Callers name T explicitly, because it cannot be deduced from a lambda. With T given, the lambda
// converts to the plain function pointer, which works only while it captures nothing.
template <typename T> std::shared_ptr<ICheatBlock> Call(std::string name, void (*action)(T&)) {
    return std::make_shared<CallCheat<T>>(std::move(name), action);
}

// Fits any controller type that has UpgradeCurrentLevel(); one click makes one such call.
template <typename T> std::shared_ptr<ICheatBlock> Upgrade(std::string name) {
    return Call<T>(std::move(name), [](T& upgrade) { upgrade.UpgradeCurrentLevel(); });
}

// The amount is per-command state, which the capture-free actions of CallCheat cannot carry. It
// also goes into the label, so an amount of 100 reads "Add 100 Money".
class AddMoneyCheat final : public ControllerCheat<Gold> {
public:
    explicit AddMoneyCheat(int64_t amount) : m_Amount(amount) {}
    void Activate() override { Controller().Add(m_Amount); }
    [[nodiscard]] std::string GetName() override { return Engine::Format("Add {0} Money", m_Amount); }

private:
    int64_t m_Amount;
};

class AddDynamiteCheat final : public ControllerCheat<Core::Items::InventoryController> {
public:
    explicit AddDynamiteCheat(int32_t count) : m_Count(count) {}
    void Activate() override { Controller().AddBomb(m_Count); }
    [[nodiscard]] std::string GetName() override { return Engine::Format("Add {0} dynamyte", m_Count); }

private:
    int32_t m_Count;
};

} // namespace

void MediationDebuggerCheatBlock::Activate() {
    Engine::Services::AdsSdk::Instance().ShowMediationDebugger();
}

// The enable and disable commands write the same preference, so the last one clicked wins. Save
// follows at once, and its result is dropped, so a failed save is not reported here.
void DisableAdsCheatBlock::Activate() {
    Engine::Prefs::SetInt(Core::Ads::GameAdsController::kDisableAdsPreference, m_Disable ? 1 : 0);
    (void)Engine::Prefs::Save();
}

void GoLocationCheat::Activate() {
    m_Controller.SelectLocation(m_Id);
}

std::string GoLocationCheat::GetName() {
    return Engine::Format("Go Location {0}", m_Id);
}

// Throws when the container has no such panel, so it should be run through RunCheat, as the
// buttons do.
void TuneFPSCheat::Activate() {
    ContainerBean<TuneFPS>().SetActive(true);
}

void HapticClipCheatBlock::Activate() {
    Engine::Services::HapticsSdk::Instance().Play(m_Clip);
}

std::shared_ptr<ICheatBlock> MakeAddMoney(int64_t amount) {
    return std::make_shared<AddMoneyCheat>(amount);
}

// Spends exactly what is held at the moment of the click: a balance of 250 leads to Spend(250).
// The result of Spend is ignored.
std::shared_ptr<ICheatBlock> MakeResetMoney() {
    return Call<Gold>("Reset Money", [](Gold& gold) { (void)gold.Spend(gold.GetValue()); });
}

std::shared_ptr<ICheatBlock> MakeResetHealth() {
    return Call<Core::Health::HealthController>("Reset Health",
                                                [](Core::Health::HealthController& c) { c.CheatReset(); });
}

std::shared_ptr<ICheatBlock> MakeResetBattery() {
    return Call<Core::Battery::BatteryController>(
        "Reset Battery", [](Core::Battery::BatteryController& c) { c.CheatReset(); });
}

std::shared_ptr<ICheatBlock> MakeAddDynamite(int32_t count) {
    return std::make_shared<AddDynamiteCheat>(count);
}

std::shared_ptr<ICheatBlock> MakeResetPosition() {
    return Call<Core::PlayerPosition::PlayerPositionController>(
        "Reset Player Position",
        [](Core::PlayerPosition::PlayerPositionController& c) { c.ResetPosition(); });
}

// The order of this list is the order of the buttons, since commands are appended to their group
// one after another.
std::vector<std::shared_ptr<ICheatBlock>> MakeUpgrades() {
    return {Upgrade<Core::Flashlight::FlashlightUpgradeController>("Upgrade Flashlight"),
            Upgrade<Core::Battery::BatteryUpgradeController>("Upgrade Battety"),
            Upgrade<Core::Jetpack::JetpackUpgradeController>("Upgrade Jetpack"),
            Upgrade<Core::Shovel::ShovelUpgradeController>("Upgrade Shovel"),
            Upgrade<Core::Ore::Inventory::OreInventoryUpgradeController>("Upgrade inventory")};
}

} // namespace Common::Testing
