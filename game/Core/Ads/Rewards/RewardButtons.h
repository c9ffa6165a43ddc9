#pragma once
// The HUD buttons that ask for a rewarded ad are interactive only while one is ready: each carries a
// RewardButtonMark naming its ButtonUI, and the controller follows the ad service's readiness each frame.
#include <vector>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Advertisement {
class AdsController;
}
namespace Core::Tech::UI::Elements {
class ButtonUI;
}
namespace Core::UI {
class MainWindowController;
}

namespace Core::Ads {

class RewardButtonMark final : public Engine::Component {
public:
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> ButtonUI;
};

class RewardButtonsController final : public Engine::Component,
                                      public Korvex::IControlEntity,
                                      public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Collects the marks of the HUD, inactive ones too, and makes them all not interactive.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Switches the buttons when the readiness differs from the last one seen.
    void OnUpdate() override;
    void SetAllReady(bool ready);
    [[nodiscard]] size_t MarkCount() const { return m_Marks.size(); }

    Engine::Ref<Common::Advertisement::AdsController> m_AdsController;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;

private:
    std::vector<Engine::Ref<RewardButtonMark>> m_Marks;
    bool m_LastReady = false;
};

} // namespace Core::Ads
