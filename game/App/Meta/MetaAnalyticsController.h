#pragma once
// Analytics events of the meta scene, sent by name and without parameters ("ClickStart" from the start
// button). They wait in a queue and reach product analytics on a later frame, at most 100 a frame; those
// still waiting when the scene ends go with it.
#include <string>

#include "Common/Analytics/AnalyticsQueue.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Common::Analytics {
class UserPropertiesController;
}

namespace Meta {

class MetaAnalyticsController : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr size_t MaxEventsPerFrame = Common::Analytics::AnalyticsQueue::kMaxPerFrame;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Queues the event named `key`.
    void Send(const std::string& key);
    void Update() override;
    [[nodiscard]] size_t QueuedCount() const { return m_Queue.Count(); }

    Common::Analytics::UserPropertiesController* m_UserPropertiesController = nullptr;

private:
    Common::Analytics::AnalyticsQueue m_Queue;
};

} // namespace Meta
