/*
 * Describes the offer records to the engine's reflection, pairing each field with its name in the
 * JSON text. A JsonName belongs to the Field just before it, so the two must be moved together.
 * The records nest: OffersDto lists offers, and an offer holds its product reference, its rewards
 * and its rule.
 */
#include "libs/liveops/Runtime/Offers/OfferRecords.h"

#include "engine/reflect/Type.h"

namespace O = Common::OrvanLiveOps::Offers;

// "id" is a number here, while the offer's own "id" is a string.
DIGSITE_TYPE(O::InappDto, "Common.OrvanLiveOps.Offers.InappDto")
    .Module("Common")
    .Field("m_Id", &O::InappDto::m_Id)
    .JsonName("id")
    .Field("m_Type", &O::InappDto::m_Type)
    .JsonName("type");
DIGSITE_TYPE(O::RewardDto, "Common.OrvanLiveOps.Offers.RewardDto")
    .Module("Common")
    .Field("m_Item", &O::RewardDto::m_Item)
    .JsonName("item")
    .Field("m_Count", &O::RewardDto::m_Count)
    .JsonName("count");
// The type contains itself, so rules nest: {"key": "and", "operands": [{"key": "a"}, {"key":
// "b"}]} is one node over two leaves, whose own operands stay none.
DIGSITE_TYPE(O::OperandDto, "Common.OrvanLiveOps.Offers.OperandDto")
    .Module("Common")
    .Field("m_Key", &O::OperandDto::m_Key)
    .JsonName("key")
    .Field("m_Operands", &O::OperandDto::m_Operands)
    .JsonName("operands");
// The JSON names can't be derived from the field names: the rule in m_OperandDto is called
// "triggers" in the text, and m_InappDto is "inapp".
DIGSITE_TYPE(O::OfferDto, "Common.OrvanLiveOps.Offers.OfferDto")
    .Module("Common")
    .Field("m_InappDto", &O::OfferDto::m_InappDto)
    .JsonName("inapp")
    .Field("m_Id", &O::OfferDto::m_Id)
    .JsonName("id")
    .Field("m_TitleKey", &O::OfferDto::m_TitleKey)
    .JsonName("title_key")
    .Field("m_DescriptionKey", &O::OfferDto::m_DescriptionKey)
    .JsonName("description_key")
    .Field("m_Timer", &O::OfferDto::m_Timer)
    .JsonName("timer")
    .Field("m_IconName", &O::OfferDto::m_IconName)
    .JsonName("icon_name")
    .Field("m_RewardTextKey", &O::OfferDto::m_RewardTextKey)
    .JsonName("reward_text_key")
    .Field("m_Cost", &O::OfferDto::m_Cost)
    .JsonName("cost")
    .Field("m_Discount", &O::OfferDto::m_Discount)
    .JsonName("discount")
    .Field("m_OriginalCost", &O::OfferDto::m_OriginalCost)
    .JsonName("original_cost")
    .Field("m_Rewards", &O::OfferDto::m_Rewards)
    .JsonName("rewards")
    .Field("m_OperandDto", &O::OfferDto::m_OperandDto)
    .JsonName("triggers");
DIGSITE_TYPE(O::OffersDto, "Common.OrvanLiveOps.Offers.OffersDto")
    .Module("Common")
    .Field("m_Offers", &O::OffersDto::m_Offers)
    .JsonName("offers");
// Stands apart from the tree above: none of the other records has a field of this type.
DIGSITE_TYPE(O::OfferContainerDto, "Common.OrvanLiveOps.Offers.OfferContainerDto")
    .Module("Common")
    .Field("m_Key", &O::OfferContainerDto::m_Key)
    .JsonName("key")
    .Field("m_Count", &O::OfferContainerDto::m_Count)
    .JsonName("count");
