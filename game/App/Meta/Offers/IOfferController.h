#pragma once
// An offer controller of the meta scene: it handles the offer whose id is its Key. The offer system
// activates it while the offer's rule holds and deactivates it otherwise; a denied or bought controller is
// left alone.
#include <string>

#include "libs/liveops/Runtime/Offers/OfferRecords.h"

namespace Meta::Offers {

class ITriggerController;

class IOfferController {
public:
    virtual ~IOfferController() = default;
    [[nodiscard]] virtual bool IsActive() const = 0;
    [[nodiscard]] virtual bool IsDenied() const = 0;
    [[nodiscard]] virtual bool IsBought() const = 0;
    [[nodiscard]] virtual bool IsWasted() const = 0;
    [[nodiscard]] virtual std::string Key() const = 0;
    // The rule holds: show the offer. The trigger controller takes the offer's trigger on a buy.
    virtual void Activate(bool isActualPrice, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                          ITriggerController* triggerController) = 0;
    // The rule does not hold.
    virtual void Deactivate() = 0;
    // The offer is declined.
    virtual void Deny() = 0;
};

} // namespace Meta::Offers
