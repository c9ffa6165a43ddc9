#pragma once
// The bottom banner ad as the canvases see it: whether it is shown (so a strip stays free for it) and
// switching it off, which raises BannerDisabledSignal. Reading "banner_enabled" from the ads balance and
// the profile's switch come with the ad balance.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Common::Advertisement {

// The banner was switched off; the canvases lay out their safe areas again.
struct BannerDisabledSignal {};

class BannerController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Keeps the object across scene loads.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    [[nodiscard]] bool BannerIsEnabled() const { return m_BannerIsEnabled; }
    // Clears the flag, raises BannerDisabledSignal and logs "Banner >>> disabled now".
    void DisableBanner();
    // Shows the banner again while it is enabled (nothing to show yet).
    void EnableBanner() {}

    // A setting of the scene object until the ads balance provides it.
    bool m_BannerIsEnabled = false;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

} // namespace Common::Advertisement
