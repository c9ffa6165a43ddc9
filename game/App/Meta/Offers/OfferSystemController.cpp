/*
 * Loads the offers json and the saved triggers, then matches offers to controllers by key and
 * activates or deactivates each controller by its rule. PreInit requests the asset, and Init later
 * builds the trigger controller, parses the json and runs the first evaluation. After that, a
 * changed trigger set raises UpdateOffersSignal, which runs UpdateOffers again. Controllers
 * receive the trigger controller in Activate and may add triggers there, so an evaluation can
 * start inside another one.
 */
#include "App/Meta/Offers/OfferSystemController.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/Config/IPurchaser.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Purchaser/Purchaser.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Meta::Offers::OfferSystemController;

DIGSITE_TYPE(Meta::Offers::IOfferController, "Meta.Offers.IOfferController");
DIGSITE_TYPE(Meta::Offers::OfferSystemController, "Meta.Offers.OfferSystemController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(120))
    .Field("m_AssetLoader", &OfferSystemController::m_AssetLoader, Tessel::Inject{})
    .Field("m_BalanceReader", &OfferSystemController::m_BalanceReader, Tessel::Inject{})
    .Field("m_EventManager", &OfferSystemController::m_EventManager, Tessel::Inject{})
    .Field("m_DataManager", &OfferSystemController::m_DataManager, Tessel::Inject{})
    .Field("m_OfferControllers", &OfferSystemController::m_OfferControllers, Tessel::Inject{})
    .Field("m_Purchaser", &OfferSystemController::m_Purchaser, Tessel::Inject{});

namespace Meta::Offers {

using Common::OrvanLiveOps::Offers::OfferDto;
using Common::OrvanLiveOps::Offers::OffersDto;
using Common::OrvanLiveOps::Offers::OperandDto;

OfferSystemController::OfferSystemController() : m_OffersEvaluator(kOffersAssetKey) {}

Korvex::OperationStatus OfferSystemController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_OffersEvaluator);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus OfferSystemController::Initing() {
    Init();
    // Success is returned even when Init stops early, so absent saved data or json turns the
    // offers off without failing the stage. IsOn tells whether they run.
    return Korvex::OperationStatus::Success();
}

void OfferSystemController::Init() {
    m_OffersData = nullptr;
    if (m_DataManager) {
        if (auto data = m_DataManager->GetData("OffersData"); data.IsExist()) {
            // A record of another type casts to null and ends in the same branch as an absent one.
            m_OffersData = dynamic_cast<OffersData*>(data.Object());
        }
    }
    if (!m_OffersData) {
        Engine::Debug::LogError("[OfferSystemController] Offers data not found. So feature is off");
        return;
    }
    // The trigger controller keeps a reference to the data controller, which keeps one to the
    // saved record, so they are built in this order.
    m_OfferDataController = std::make_unique<OfferDataController>(*m_OffersData);
    m_TriggerController = std::make_unique<TriggerController>(*m_OfferDataController, m_EventManager);
    m_OffersDto = ReadOffers();
    if (!m_OffersDto) {
        return;
    }
    // ReadOffers returns a value only when its offer list is present, so both dereferences hold.
    MapOffers(*m_OffersDto->Offers());
    MapControllers();
    // On the first Init this pass runs before the subscription, so a trigger added inside Activate
    // starts no nested pass. Controllers further down the list still see it, because the trigger
    // set is read anew for each one.
    UpdateOffers();
    // The flag keeps a repeated Init from subscribing the handler twice.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<UpdateOffersSignal>(this, [this] { UpdateOffers(); });
    }
}

std::optional<OffersDto> OfferSystemController::ReadOffers() {
    auto text = m_AssetLoader ? m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_OffersEvaluator)
                              : Common::Utils::Result<std::shared_ptr<Engine::Assets::TextAsset>>::Fail();
    if (!text.IsExist() || !text.Object()) {
        Engine::Debug::LogError("[OfferSystemController] Offers json not loaded");
        return std::nullopt;
    }
    std::optional<OffersDto> offers;
    if (m_BalanceReader) {
        if (auto read = m_BalanceReader->Deserialize<OffersDto>(text.Object()->text()); read.IsExist()) {
            offers = std::move(read.Object());
        }
    }
    // The text is needed only for parsing, so the asset is unloaded whether or not that worked.
    // The loader can't be null here: without one the result is a failure and the function has
    // already returned.
    m_AssetLoader->UnloadAsset(m_OffersEvaluator);
    if (!offers) {
        Engine::Debug::LogError("[OfferSystemController] Offers json not read: the feature is off");
    } else if (!offers->Offers()) {
        Engine::Debug::LogError("[OfferSystemController] Offers json has no \"offers\": the feature is off");
        offers.reset();
    }
    return offers;
}

void OfferSystemController::MapOffers(const std::vector<OfferDto>& offers) {
    m_OffersDtos.clear();
    for (const auto& offer : offers) {
        if (offer.Id().empty()) {
            Engine::Debug::LogError("[OfferSystemController] an offer without \"id\" can't be mapped to a "
                                    "controller. I've ignored it. Check ur config");
            continue;
        }
        // The first offer with an id wins: of two offers with id "a", the later one is logged and
        // dropped.
        if (m_OffersDtos.count(offer.Id()) != 0) {
            Engine::Debug::LogError(std::string("u already add offer with key=")
                                        .append(offer.Id())
                                        .append(". I've ignored it. Check ur config"));
            continue;
        }
        m_OffersDtos.emplace(offer.Id(), offer);
    }
}

void OfferSystemController::MapControllers() {
    m_MapOffers.clear();
    for (const auto& ref : m_OfferControllers) {
        auto* controller = ref.Get();
        if (!controller) {
            continue;
        }
        const std::string key = controller->Key();
        // emplace leaves an existing entry alone, so the first controller with a key stays in the
        // map.
        if (!m_MapOffers.emplace(key, controller).second) {
            Engine::Debug::LogError(std::string("I've already added controller with key=")
                                        .append(key)
                                        .append(". I've ignored it, check ur controllers"));
        }
    }
}

void OfferSystemController::UpdateOffers() {
    // A copy: a nested evaluation (a trigger added inside Activate) walks the same list.
    const auto controllers = m_OfferControllers;
    for (const auto& ref : controllers) {
        auto* controller = ref.Get();
        if (!controller) {
            continue;
        }
        const std::string key = controller->Key();
        const auto offer = m_OffersDtos.find(key);
        // A controller's key must equal an offer's id. A controller without an offer is logged on
        // every pass, whereas an offer without a controller goes unnoticed.
        if (offer == m_OffersDtos.end()) {
            Engine::Debug::LogError(std::string("offer with key ")
                                        .append(key)
                                        .append(" has not mapped by controller. I've skipped it but it's "
                                                "serious problem!"));
            continue;
        }
        // Only Init rebuilds the map; a nested evaluation reads it as it is, so the offer stays in place.
        UpdateOfferStatus(offer->second, *controller);
    }
}

// Activate is called on every pass in which the rule holds, not just on the first, so controllers
// must accept repeated calls. An offer without a rule goes straight to Activate.
void OfferSystemController::UpdateOfferStatus(const OfferDto& offerDto, IOfferController& controller) {
    if (controller.IsDenied() || controller.IsBought()) {
        return;
    }
    if (offerDto.OperandDto() && m_TriggerController &&
        !CheckOperands(*offerDto.OperandDto(), m_TriggerController->Triggers(), 0)) {
        controller.Deactivate();
        return;
    }
    controller.Activate(IsPurchaserInitialized(), offerDto, m_TriggerController.get());
}

// Walks the rule tree recursively. With the triggers {"a"}, the rule and[a, not[b]] gives true for
// a, false for b, true for the "not", and so true for the whole.
bool OfferSystemController::CheckOperands(const OperandDto& operandDto, const std::set<std::string>& triggers,
                                          int32_t depth) {
    // The root has depth 0, so depths 0 to 99 are evaluated and the recursion is bounded. The
    // false returned here is an ordinary value, which a "not" directly above turns into true.
    if (depth >= kMaxRuleDepth) {
        Engine::Debug::LogError("Use simpler rules in json");
        return false;
    }
    const std::string& key = operandDto.Key();
    // A node without an operand list is a leaf, and its key is a trigger name, even if that key
    // reads "and".
    if (!operandDto.Operands()) {
        const bool member = triggers.count(key) != 0;
        Engine::Debug::Log(std::string(key).append(member ? " True" : " False"));
        return member;
    }
    const auto& operands = *operandDto.Operands();
    const bool combines = key == "and" || key == "or" || key == "not";
    // An empty list would otherwise make "and" true and leave "not" without a front element to
    // read.
    if (combines && operands.empty()) {
        Engine::Debug::LogError(
            std::string("u have no operators for [").append(key).append("]. It is false"));
        return false;
    }
    if (key == "and" || key == "or") {
        bool all = true;
        bool any = false;
        // There is no early exit, so each operand is evaluated and logged even once the result is
        // settled.
        for (const auto& operand : operands) {
            const bool value = CheckOperands(operand, triggers, depth + 1);
            all = all && value;
            any = any || value;
        }
        return key == "and" ? all : any;
    }
    if (key == "not") {
        if (operands.size() > 1) {
            Engine::Debug::LogError("u have more than 1 operators for [not]. I've ignored others");
        }
        return !CheckOperands(operands.front(), triggers, depth + 1);
    }
    // A node with operands but an unknown key is false, without a log line.
    return false;
}

bool OfferSystemController::IsPurchaserInitialized() const {
    // An absent purchaser counts as not initialized; the offers are still evaluated.
    const auto* purchaser = m_Purchaser.Get();
    return purchaser && purchaser->IsInitialized();
}

void OfferSystemController::OnDestroy() {
    // The handler captures this, so it has to be removed before the object goes away.
    if (m_EventManager && m_Subscribed) {
        m_EventManager->UnSubscribe<UpdateOffersSignal>(this);
        m_Subscribed = false;
    }
}

} // namespace Meta::Offers
