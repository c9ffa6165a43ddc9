#pragma once
// The offer system of the meta scene: it reads the offers asset, keeps the trigger set, and evaluates every
// offer controller's rule at start-up and whenever the trigger set changes, activating the controllers whose
// rule holds and deactivating the others. Denied and bought controllers are left alone.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/Meta/Offers/IOfferController.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/Offers/OfferRecords.h"

namespace Common::Balance {
class IBalanceReader;
}
namespace Common::Data {
class IDataManager;
}
namespace Common::Purchaser {
class Purchaser;
}
namespace ResourceManager {
class AssetLoader;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Meta::Offers {

class OfferSystemController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* kOffersAssetKey = "offersExample";
    // Rule nodes at this depth or deeper are false.
    static constexpr int32_t kMaxRuleDepth = 100;

    OfferSystemController();

    // Queues the offers asset.
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    // Evaluates every controller in list order; also the handler of UpdateOffersSignal.
    void UpdateOffers();
    void UpdateOfferStatus(const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                           IOfferController& controller);
    // Whether the rule holds for the triggers; every node is logged as it is evaluated.
    [[nodiscard]] static bool CheckOperands(const Common::OrvanLiveOps::Offers::OperandDto& operandDto,
                                            const std::set<std::string>& triggers, int32_t depth);
    void OnDestroy() override;

    [[nodiscard]] bool IsOn() const { return m_TriggerController != nullptr && m_OffersDto.has_value(); }
    [[nodiscard]] ITriggerController* GetTriggerController() const { return m_TriggerController.get(); }

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    std::vector<Engine::Ref<IOfferController>> m_OfferControllers;
    Engine::Ref<Common::Purchaser::Purchaser> m_Purchaser;
    OffersData* m_OffersData = nullptr;

private:
    DIGSITE_REFLECTED;
    // The parsed asset, or none (logged) when it can't be had or read.
    [[nodiscard]] std::optional<Common::OrvanLiveOps::Offers::OffersDto> ReadOffers();
    void MapOffers(const std::vector<Common::OrvanLiveOps::Offers::OfferDto>& offers);
    void MapControllers();
    [[nodiscard]] bool IsPurchaserInitialized() const;

    ResourceManager::Runtime::StringKeyEvaluator m_OffersEvaluator;
    std::optional<Common::OrvanLiveOps::Offers::OffersDto> m_OffersDto;
    std::map<std::string, Common::OrvanLiveOps::Offers::OfferDto> m_OffersDtos;
    std::unique_ptr<OfferDataController> m_OfferDataController;
    std::unique_ptr<TriggerController> m_TriggerController;
    std::map<std::string, IOfferController*> m_MapOffers;
    bool m_Subscribed = false;
};

} // namespace Meta::Offers
