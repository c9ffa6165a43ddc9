#pragma once
// The debug commands of the main tab. A command that drives a controller fetches it from the current
// container on its first activation and keeps it (the container's missing-bean error escapes Activate);
// the tuning command fetches its panel on every activation; the location commands are handed the
// locations controller when they are made.
#include <cstdint>
#include <string>

#include "Common/Testing/TestPanelWindow.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/TesselException.h"

namespace Core::Locations {
class LocationsController;
}

namespace Common::Testing {

// The current container's bean of type T; throws the container's error when there is none.
template <typename T> T& ContainerBean() {
    auto* context = Tessel::ApplicationContext::GetContext();
    if (!context) {
        throw Tessel::TesselException("no container context");
    }
    T* bean = context->GetBean<T>();
    if (!bean) {
        throw Tessel::TesselException(std::string("no bean of ") + typeid(T).name());
    }
    return *bean;
}

// A command over one controller of the container, fetched on its first activation.
template <typename T> class ControllerCheat : public ICheatBlock {
protected:
    T& Controller() {
        if (!m_Controller) {
            m_Controller = &ContainerBean<T>();
        }
        return *m_Controller;
    }

private:
    T* m_Controller = nullptr;
};

// Opens the ads SDK's mediation debugger.
class MediationDebuggerCheatBlock final : public ICheatBlock {
public:
    void Activate() override;
    [[nodiscard]] std::string GetName() override { return "Show Mediation Debugger"; }
};

// Writes "isDisableAds", which the game's ad requests read: 1 switches the ads off, 0 on again.
class DisableAdsCheatBlock final : public ICheatBlock {
public:
    explicit DisableAdsCheatBlock(bool disable) : m_Disable(disable) {}
    void Activate() override;
    [[nodiscard]] std::string GetName() override { return m_Disable ? "Disable ads" : "Enable ads"; }

private:
    bool m_Disable;
};

// Sets the locations controller's selected location (applied at the end of the frame).
class GoLocationCheat final : public ICheatBlock {
public:
    GoLocationCheat(int32_t id, Core::Locations::LocationsController& controller)
        : m_Id(id), m_Controller(controller) {}
    void Activate() override;
    [[nodiscard]] std::string GetName() override;

private:
    int32_t m_Id;
    Core::Locations::LocationsController& m_Controller;
};

// Shows the movement-tuning panel.
class TuneFPSCheat final : public ICheatBlock {
public:
    void Activate() override;
    [[nodiscard]] std::string GetName() override { return "Tune First Person"; }
};

// Plays one haptic clip through the haptics library.
class HapticClipCheatBlock final : public ICheatBlock {
public:
    explicit HapticClipCheatBlock(std::string clip) : m_Clip(std::move(clip)) {}
    void Activate() override;
    [[nodiscard]] std::string GetName() override { return m_Clip; }

private:
    std::string m_Clip;
};

// The commands over one controller each, made by name (AddMoney takes its amount, AddDynamite its count).
std::shared_ptr<ICheatBlock> MakeAddMoney(int64_t amount);
std::shared_ptr<ICheatBlock> MakeResetMoney();
std::shared_ptr<ICheatBlock> MakeResetHealth();
std::shared_ptr<ICheatBlock> MakeResetBattery();
std::shared_ptr<ICheatBlock> MakeAddDynamite(int32_t count);
std::shared_ptr<ICheatBlock> MakeResetPosition();
// The five upgrades, in the menu's order: flashlight, battery, jetpack, shovel, ore inventory.
std::vector<std::shared_ptr<ICheatBlock>> MakeUpgrades();

} // namespace Common::Testing
