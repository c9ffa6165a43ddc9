#pragma once
// The price texts of the in-app products: a table from price-reference number to the text shown, read
// from "MoneyRefs" and replaced by the live-ops parameter "moneyrefs" when there is one (at start and on
// every refresh). A global bean of the start scene, so the core scene's shop finds a filled table.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/CommonUtils/Result.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace TemplateEvents {
class IEventManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Common::Balance {
class IBalanceReader;
}
namespace Common::OrvanLiveOps {
class OrvanLiveOpsContainer;
}

namespace Common::Localization::Dto {

struct MoneyRefDto {
    int32_t id = 0;
    std::string en;

    [[nodiscard]] int32_t Id() const { return id; }
    [[nodiscard]] const std::string& En() const { return en; }
};

struct ListMoneyRefDto {
    std::vector<MoneyRefDto> refs;

    [[nodiscard]] const std::vector<MoneyRefDto>& MoneyRefs() const { return refs; }
};

} // namespace Common::Localization::Dto

namespace Core::MoneyRefs {

class MoneyRefsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    MoneyRefsController();

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;

    // The reference's entry, or none when the table has no such number.
    [[nodiscard]] Common::Utils::Result<Common::Localization::Dto::MoneyRefDto>
    GetOfferRefDto(int32_t id) const;
    // Makes the list the current one and adds its numbers that the table lacks.
    void OnLiveOpsLoaded(const Common::Localization::Dto::ListMoneyRefDto& list);
    void OnLiveopsUpdate();
    // Builds the table from a list (the start's read, and tests).
    void SetList(const Common::Localization::Dto::ListMoneyRefDto& list);

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Common::OrvanLiveOps::OrvanLiveOpsContainer* m_LiveOpsContainer = nullptr;

private:
    void BuildTable();

    std::map<int32_t, Common::Localization::Dto::MoneyRefDto> m_OfferRefsMap;
    ResourceManager::Runtime::StringKeyEvaluator m_MoneyRefsKey;
    Common::Localization::Dto::ListMoneyRefDto m_ListMoneyRefDto;
    bool m_Subscribed = false;
};

} // namespace Core::MoneyRefs
