/*
 * Keeps a lookup table from offer id to money reference, filled from a bundled text asset and
 * replaced by live-ops data when there is some. PreInit queues the asset, Init parses it, applies
 * the live-ops override and subscribes to later updates, and GetOfferRefDto answers from the
 * finished map. The list is the source and the map is its index, so code that replaces the list
 * must also bring the map up to date. Lookups made before Init find nothing.
 */
#include "App/Core/MoneyRefs/MoneyRefsController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

using Common::Localization::Dto::ListMoneyRefDto;
using Common::Localization::Dto::MoneyRefDto;
using Core::MoneyRefs::MoneyRefsController;

DIGSITE_TYPE(Common::Localization::Dto::MoneyRefDto, "Common.Localization.Dto.MoneyRefDto")
    .Field("id", &MoneyRefDto::id)
    .Field("en", &MoneyRefDto::en);
DIGSITE_TYPE(Common::Localization::Dto::ListMoneyRefDto, "Common.Localization.Dto.ListMoneyRefDto")
    .Field("refs", &ListMoneyRefDto::refs);
DIGSITE_TYPE(Core::MoneyRefs::MoneyRefsController, "Core.MoneyRefs.MoneyRefsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(20))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_AssetLoader", &MoneyRefsController::m_AssetLoader, Tessel::Inject{})
    .Field("m_BalanceReader", &MoneyRefsController::m_BalanceReader, Tessel::Inject{})
    .Field("m_EventManager", &MoneyRefsController::m_EventManager, Tessel::Inject{})
    .Field("m_LiveOpsContainer", &MoneyRefsController::m_LiveOpsContainer, Tessel::Inject{});

namespace Core::MoneyRefs {

namespace {
// Init and OnLiveopsUpdate must read the same parameter, or an update would replace the table with
// different data.
constexpr const char* kParameter = "moneyrefs";
}

MoneyRefsController::MoneyRefsController() : m_MoneyRefsKey("MoneyRefs") {}

Korvex::OperationStatus MoneyRefsController::PreInit() {
    // Lives for the whole run: the shop of every location reads the table.
    Engine::DontDestroyOnLoad(&gameObject());
    // Queued ahead of time because Init asks for the same key with a synchronous load.
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(m_MoneyRefsKey);
    }
    return Korvex::OperationStatus::Success();
}

// Reports success even when the table could not be read; Init only logs that case.
Korvex::OperationStatus MoneyRefsController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void MoneyRefsController::Init() {
    // Starts as a failure, so a missing loader, reader or asset ends in the same error branch as
    // text that does not parse.
    Common::Utils::Result<ListMoneyRefDto> read = Common::Utils::Result<ListMoneyRefDto>::Fail();
    if (m_AssetLoader && m_BalanceReader) {
        auto text = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(m_MoneyRefsKey);
        if (text.IsExist() && text.Object()) {
            read = m_BalanceReader->Deserialize<ListMoneyRefDto>(text.Object()->text());
            // The text is needed only for parsing, so it is released whether or not the parse
            // succeeded.
            m_AssetLoader->UnloadAsset(m_MoneyRefsKey);
        }
    }
    // Leaving here skips the live-ops override and the subscription too, so the bundled table is a
    // precondition for both.
    if (!read.IsExist()) {
        Engine::Debug::LogError("offer_refs balance not read");
        return;
    }
    m_ListMoneyRefDto = read.Object();
    if (m_LiveOpsContainer) {
        auto live = m_LiveOpsContainer->Get<ListMoneyRefDto>(kParameter);
        // Live data replaces the whole list and is not merged. With bundled ids 1 and 2 and a live
        // list holding only 2, id 1 is no longer found.
        if (live.IsExist) {
            m_ListMoneyRefDto = std::move(live.Object);
        }
    }
    // The flag keeps a repeated Init from subscribing a second time.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(this,
                                                                             [this] { OnLiveopsUpdate(); });
    }
    // Built only after the choice between bundled and live data, so the map never mixes the two
    // here.
    BuildTable();
    for (const auto& [id, entry] : m_OfferRefsMap) {
        Engine::Debug::Log(std::to_string(id) + " " + entry.en + " " + std::to_string(id));
    }
}

void MoneyRefsController::SetList(const ListMoneyRefDto& list) {
    m_ListMoneyRefDto = list;
    BuildTable();
}

void MoneyRefsController::BuildTable() {
    // Clearing first makes ids that are absent from the new list disappear from lookups.
    m_OfferRefsMap.clear();
    for (const MoneyRefDto& entry : m_ListMoneyRefDto.refs) {
        // emplace does not overwrite: of two entries with id 7 the first in the list stays and the
        // second is only logged.
        if (!m_OfferRefsMap.emplace(entry.id, entry).second) {
            Engine::Debug::LogError(Engine::Format("key {0} already added in offerRefs", entry.id));
        }
    }
}

Common::Utils::Result<MoneyRefDto> MoneyRefsController::GetOfferRefDto(int32_t id) const {
    const auto it = m_OfferRefsMap.find(id);
    // An unknown id gives a failed result, and find, unlike operator[], adds no empty entry to the
    // map.
    if (it == m_OfferRefsMap.end()) {
        return Common::Utils::Result<MoneyRefDto>::Fail();
    }
    return Common::Utils::Result<MoneyRefDto>::Success(it->second);
}

// Adds to the map without clearing it, unlike SetList. If id 3 is already there and the list
// brings 3 and 4, the old entry for 3 stays and only 4 is added.
void MoneyRefsController::OnLiveOpsLoaded(const ListMoneyRefDto& list) {
    m_ListMoneyRefDto = list;
    for (const MoneyRefDto& entry : list.refs) {
        m_OfferRefsMap.emplace(entry.id, entry);
    }
}

void MoneyRefsController::OnLiveopsUpdate() {
    if (!m_LiveOpsContainer) {
        return;
    }
    auto live = m_LiveOpsContainer->Get<ListMoneyRefDto>(kParameter);
    // Returning before anything is assigned keeps the previous list and map in use when the update
    // cannot be read.
    if (!live.IsExist) {
        Engine::Debug::LogError(std::string(Common::OrvanLiveOps::ToString(live.Reason)));
        return;
    }
    Engine::Debug::Log("liveops updated!");
    m_ListMoneyRefDto = std::move(live.Object);
    BuildTable();
}

void MoneyRefsController::OnDestroy() {
    // The live-ops refresh is global; this bean leaves with its scene.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        // Reached only after IsLive has compared the bus pointer with the registered one without
        // dereferencing it, so a bus that is already gone is not called.
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(this);
    }
}

} // namespace Core::MoneyRefs
