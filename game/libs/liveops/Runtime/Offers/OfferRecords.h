#pragma once
// The offer records of the offers asset: the offers with their figures, texts and rules, and the statuses
// an offer goes through. Every member may be missing from the text; it then keeps its default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common::OrvanLiveOps::Offers {

// An offer's status as its saved data holds it.
struct OfferStatus {
    static constexpr int32_t InActive = 0;
    static constexpr int32_t Active = 1;
    static constexpr int32_t Denied = 2;
    static constexpr int32_t Wasted = 3;
    static constexpr int32_t Bought = 4;
};

// An in-app product reference ("inapp"); the game does not read it.
class InappDto {
public:
    [[nodiscard]] int32_t Id() const { return m_Id; }
    [[nodiscard]] const std::string& Type() const { return m_Type; }

    int32_t m_Id = 0;
    std::string m_Type;
};

class RewardDto {
public:
    [[nodiscard]] const std::string& Item() const { return m_Item; }
    [[nodiscard]] int32_t Count() const { return m_Count; }

    std::string m_Item;
    int32_t m_Count = 0;
};

// One node of an offer's rule: a leaf names a trigger; "and", "or" and "not" combine their operands.
class OperandDto {
public:
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    // None for a leaf; an empty list is not a leaf.
    [[nodiscard]] const std::optional<std::vector<OperandDto>>& Operands() const { return m_Operands; }

    std::string m_Key;
    std::optional<std::vector<OperandDto>> m_Operands;
};

class OfferDto {
public:
    [[nodiscard]] const Offers::InappDto& InappDto() const { return m_InappDto; }
    [[nodiscard]] const std::string& Id() const { return m_Id; }
    [[nodiscard]] const std::string& TitleKey() const { return m_TitleKey; }
    [[nodiscard]] const std::string& DescriptionKey() const { return m_DescriptionKey; }
    [[nodiscard]] float Timer() const { return m_Timer; }
    [[nodiscard]] const std::string& IconName() const { return m_IconName; }
    [[nodiscard]] const std::string& RewardTextKey() const { return m_RewardTextKey; }
    [[nodiscard]] int32_t Cost() const { return m_Cost; }
    [[nodiscard]] int32_t Discount() const { return m_Discount; }
    [[nodiscard]] int32_t OriginalCost() const { return m_OriginalCost; }
    [[nodiscard]] const std::vector<RewardDto>& Rewards() const { return m_Rewards; }
    // None: the offer is always allowed.
    [[nodiscard]] const std::optional<Offers::OperandDto>& OperandDto() const { return m_OperandDto; }

    Offers::InappDto m_InappDto;
    std::string m_Id;
    std::string m_TitleKey;
    std::string m_DescriptionKey;
    float m_Timer = 0;
    std::string m_IconName;
    std::string m_RewardTextKey;
    int32_t m_Cost = 0;
    int32_t m_Discount = 0;
    int32_t m_OriginalCost = 0;
    std::vector<RewardDto> m_Rewards;
    std::optional<Offers::OperandDto> m_OperandDto;
};

class OffersDto {
public:
    // None when the text has no "offers" array.
    [[nodiscard]] const std::optional<std::vector<OfferDto>>& Offers() const { return m_Offers; }

    std::optional<std::vector<OfferDto>> m_Offers;
};

// A key and a count; the game does not use it.
class OfferContainerDto {
public:
    std::string m_Key;
    int32_t m_Count = 0;
};

// The offers of a remote configuration; the game does not use it.
class OffersController {
public:
    static constexpr const char* m_OffersConfigKey = "OffersConfig";

    std::string m_OffersConfigAssetKey = m_OffersConfigKey;
    std::optional<OffersDto> m_Offers;
};

} // namespace Common::OrvanLiveOps::Offers
