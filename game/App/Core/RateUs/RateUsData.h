#pragma once
// The rate-us records and signals. "RateUsData": whether the rating flow was shown to this player.
// "RateUsSave": two flags the review prompt loads and nothing reads yet.
#include <string>

#include "Common/Data/IData.h"

namespace Core::RateUs {

class RateUsData final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "RateUsData"; }
    void WhenCreateNewData() override { m_IsRated = false; }
    void BeforeSerialize() override {}
    [[nodiscard]] bool IsRated() const { return m_IsRated; }

    bool m_IsRated = false;
};

class RateUsSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "RateUsSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    [[nodiscard]] bool IsAfterTutorShow() const { return isAfterTutorShow; }
    void SetIsAfterTutorialShow(bool value) { isAfterTutorShow = value; }
    [[nodiscard]] bool IsPianoShow() const { return isPianoShow; }
    void SetIsPianoShow(bool value) { isPianoShow = value; }

    bool isAfterTutorShow = false;
    bool isPianoShow = false;
};

// The star the player tapped, from 0.
struct RateUsRatedSignal {};
// True: the player agreed to rate in the store; false: refused.
struct RateUsStoreRequestSignal {};
// True: the player wants to write to support.
struct RateUsRequestSupportSignal {};

} // namespace Core::RateUs
