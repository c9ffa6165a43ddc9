#pragma once
// Places the player in a segment of every segmentation service at start-up, before the first live-ops
// request, and again on UpdateSegmentsSignal; the ids go to the SegmentsContainer in the services' order.
// A global bean of the start scene, kept across scene loads.
#include <map>
#include <string>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace ResourceManager {
class AssetLoader;
}
namespace Common::Balance {
class IBalanceReader;
}
namespace Common::Data {
class IDataManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace Core::Segmentation {

class ISegmentationService;
class SegmentsContainer;
class SegmentationData;
struct SegmentData;

class SegmentationController final : public Engine::Component, public Korvex::IControlEntity {
public:
    // Queues each service's balance asset.
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Without a "SegmentationData" record the feature stays off (an error line): no segments, no signal.
    void Init();
    // The handler of UpdateSegmentsSignal: every segment computed again.
    void UpdateSegments();

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Common::Balance::IBalanceReader* m_BalanceReader = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    std::vector<ISegmentationService*> m_Services;
    SegmentsContainer* m_SegmentsContainer = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void InitService(ISegmentationService& service, SegmentationData& data);

    // The saved records by their key: the objects of the saved list, so changes in place are saved.
    std::map<std::string, SegmentData*> m_Segments;
    bool m_Subscribed = false;
};

} // namespace Core::Segmentation
