#pragma once
// An offer as its controller drives it: its key, its status kept in a saved data object, its records and
// an optional countdown to its end date.
#include <cstdint>
#include <optional>
#include <string>

#include "libs/liveops/Runtime/Offers/OfferRecords.h"

namespace Common::OrvanLiveOps::Offers {

// The saved holder of an offer's status (an OfferStatus value).
class IOfferData {
public:
    virtual ~IOfferData() = default;
    [[nodiscard]] virtual int32_t Status() const = 0;
    virtual void SetStatus(int32_t status) = 0;
};

class IOffer {
public:
    virtual ~IOffer() = default;
    [[nodiscard]] virtual std::string GetKey() const = 0;
    [[nodiscard]] virtual bool HasTimer() const = 0;
    virtual void StartTimer() = 0;
    virtual void KillTimer() = 0;
    virtual void SetOfferDto(OfferDto offerDto) = 0;
    // None until SetOfferDto.
    [[nodiscard]] virtual const std::optional<OfferDto>& GetOfferDto() const = 0;
    virtual void SetStatus(int32_t status) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    [[nodiscard]] virtual bool IsDenied() const = 0;
    [[nodiscard]] virtual bool IsWasted() const = 0;
    [[nodiscard]] virtual bool IsBought() const = 0;
    virtual void Dispose() = 0;
};

} // namespace Common::OrvanLiveOps::Offers
