/*
 * Plain records that share a base with the two saved values, while each final class adds the name
 * it reports. Records with the same fields thus stay distinct by type and name, and
 * OfferControllerBase::TakeData relies on the type when it casts a record it has found by name.
 */
#pragma once
// The saved state of each offer: its end as Unix seconds (0 while not set) and its OfferStatus value.
#include <cstdint>
#include <string>

#include "Common/Data/IData.h"
#include "libs/liveops/Runtime/Offers/IOffer.h"

namespace Meta::Offers {

class OfferSaveData : public Common::Data::IData {
public:
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    [[nodiscard]] int64_t EndDate() const { return m_EndDate; }
    void SetEndDate(int64_t value) { m_EndDate = value; }
    [[nodiscard]] int32_t GetStatus() const { return m_Status; }
    void PutStatus(int32_t value) { m_Status = value; }

    int64_t m_EndDate = 0;
    int32_t m_Status = 0;
};

class NoAdsOfferData final : public OfferSaveData {
public:
    [[nodiscard]] std::string Name() const override { return "NoAdsOfferData"; }
};

// IOfferData's Status and SetStatus work on the same m_Status as GetStatus and PutStatus, so a
// change through one interface shows through the other.
class NoAdsPlusOfferData final : public OfferSaveData, public Common::OrvanLiveOps::Offers::IOfferData {
public:
    [[nodiscard]] std::string Name() const override { return "NoAdsPlusOfferData"; }
    [[nodiscard]] int32_t Status() const override { return m_Status; }
    void SetStatus(int32_t status) override { m_Status = status; }
};

class NewSomeOfferData final : public OfferSaveData {
public:
    [[nodiscard]] std::string Name() const override { return "NewSomeOfferData"; }
};

} // namespace Meta::Offers
