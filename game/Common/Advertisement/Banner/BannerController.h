#pragma once
// The bottom banner ad: made when "banner_enabled" is set and the player's profile has not switched it
// off; the canvases keep a strip free for it while it is enabled. Lives across scene loads, in the
// container's global context.
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::Advertisement {

class AdsController;
class IAdsProfile;

// The banner was switched off; the canvases lay out their safe areas again.
struct BannerDisabledSignal {};

class BannerController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Reads the switch and makes the banner once the ads SDK is up.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    [[nodiscard]] bool BannerIsEnabled() const { return m_BannerIsEnabled; }
    // A lasting switch in the profile; hides the banner and raises BannerDisabledSignal.
    void DisableBanner();
    // Shows the banner again while it is enabled (after DisableBanner it is not).
    void EnableBanner();

    // The ad service, found in the scenes when first needed (a test may set it).
    Engine::Ref<AdsController> m_AdsController;
    [[nodiscard]] AdsController* Ads();
    // The player's monetisation profile; none while no profile controller is in the container.
    // The player's profile, a start-scene component (none in a scene without it).
    std::vector<Engine::Ref<IAdsProfile>> m_Profile;
    [[nodiscard]] IAdsProfile* Profile() const {
        return m_Profile.empty() ? nullptr : m_Profile.front().Get();
    }
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void LoadData();
    void CreateBanner();

    bool m_BannerIsEnabled = false;
};

} // namespace Common::Advertisement
