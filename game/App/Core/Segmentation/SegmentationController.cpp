/*
 * Connects the segmentation services to their balance texts and saved records, and publishes their
 * segments. PreInit requests the texts; Init then finds the save, adds missing records, and sets
 * up each service through InitService, which puts its segment in the container. From then on
 * UpdateSegmentsSignal rebuilds the container. The records belong to SegmentationData, while
 * m_Segments and the services hold plain pointers to them, so that list must not reallocate while
 * they are in use.
 */
#include "App/Core/Segmentation/SegmentationController.h"

#include "App/Core/SceneManagers/StartScene/Phases/LiveOpsLoadPhase.h"
#include "App/Core/Segmentation/ISegmentationService.h"
#include "App/Core/Segmentation/SegmentationData.h"
#include "App/Core/Segmentation/SegmentsContainer.h"
#include "App/Core/Segmentation/UpdateSegmentsSignal.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Segmentation::SegmentationController;

DIGSITE_TYPE(Core::Segmentation::SegmentationController, "Core.Segmentation.SegmentationController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::LiveOpsLoadPhase>(20))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_AssetLoader", &SegmentationController::m_AssetLoader, Tessel::Inject{})
    .Field("m_BalanceReader", &SegmentationController::m_BalanceReader, Tessel::Inject{})
    .Field("m_DataManager", &SegmentationController::m_DataManager, Tessel::Inject{})
    .Field("m_Services", &SegmentationController::m_Services, Tessel::Inject{})
    .Field("m_SegmentsContainer", &SegmentationController::m_SegmentsContainer, Tessel::Inject{})
    .Field("m_EventManager", &SegmentationController::m_EventManager, Tessel::Inject{});

namespace Core::Segmentation {

Korvex::OperationStatus SegmentationController::PreInit() {
    if (m_AssetLoader) {
        // Requests the same keys that InitService later passes to LoadSync.
        for (ISegmentationService* service : m_Services) {
            m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(
                ResourceManager::AssetLoader::Key(service->GetResourceKey()));
        }
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus SegmentationController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void SegmentationController::Init() {
    // Keeps this object through scene changes, so the signal handler below, which captures this,
    // still has its target in later scenes.
    Engine::DontDestroyOnLoad(&gameObject());
    SegmentationData* data = nullptr;
    if (m_DataManager) {
        auto found = m_DataManager->GetData("SegmentationData");
        // Data of another type becomes null through the cast and is handled like missing data.
        data = found.IsExist() ? dynamic_cast<SegmentationData*>(found.Object()) : nullptr;
    }
    if (!data) {
        Engine::Debug::LogError("m_SegmentationData is failed to read so feature if off");
        return;
    }
    // Room for every service's default record, so the pointers kept below stay valid.
    data->m_Segments.reserve(data->m_Segments.size() + m_Services.size());
    // Pointers from an earlier Init may dangle once the reserve above has moved the records, so
    // the map is built anew.
    m_Segments.clear();
    for (SegmentData& segment : data->m_Segments) {
        if (!m_Segments.emplace(segment.m_Key, &segment).second) {
            Engine::Debug::LogError("[SegmentationController] the save holds \"" + segment.m_Key +
                                    "\" twice; the first one counts");
        }
    }
    // Every record already in the save is in the map by now, so InitService creates a default only
    // for a key that is really absent.
    for (ISegmentationService* service : m_Services) {
        InitService(*service, *data);
    }
    // The flag keeps a repeated Init from adding a second handler, which would rebuild the
    // container twice per signal.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<UpdateSegmentsSignal>(this, [this] { UpdateSegments(); });
    }
}

void SegmentationController::InitService(ISegmentationService& service, SegmentationData& data) {
    const std::string segmentKey = service.GetSegmentKey();
    // With an empty save and one service, the reserve made room for one record, so this push_back
    // doesn't reallocate and the address taken next stays good. Two services with the same key
    // would share one record.
    if (!m_Segments.contains(segmentKey)) {
        data.m_Segments.push_back(service.CreateDefaultData());
        m_Segments[segmentKey] = &data.m_Segments.back();
    }
    const std::string resourceKey = service.GetResourceKey();
    std::optional<std::string> text;
    if (m_AssetLoader) {
        auto asset = m_AssetLoader->LoadSync<Engine::Assets::TextAsset>(
            ResourceManager::AssetLoader::Key(resourceKey));
        // A failed load and a null asset both leave `text` without a value, which the service is
        // then given as a missing balance.
        if (asset.IsExist() && asset.Object()) {
            text = asset.Object()->text();
        }
    }
    if (!text) {
        Engine::Debug::LogError(resourceKey + " is failed to load");
    }
    if (m_BalanceReader) {
        service.Init(*m_BalanceReader, text, m_EventManager);
    }
    // Must come before GetSegment, which in PaymentService logs an error and returns an empty id
    // while no record is set.
    service.SetSegmentData(m_Segments[segmentKey]);
    if (m_SegmentsContainer) {
        m_SegmentsContainer->AddSegment(service.GetSegment());
    }
}

void SegmentationController::UpdateSegments() {
    if (!m_SegmentsContainer) {
        return;
    }
    // Cleared first so that the new ids replace the old ones instead of joining them. They are
    // added in the order of m_Services, as in Init, and an empty id from a service is passed on
    // too.
    m_SegmentsContainer->ClearSegments();
    for (ISegmentationService* service : m_Services) {
        m_SegmentsContainer->AddSegment(service->GetSegment());
    }
}

} // namespace Core::Segmentation
