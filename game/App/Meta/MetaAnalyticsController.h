#pragma once
// Analytics events of the meta scene, sent by name. Events wait in a queue and leave at most 100 a
// frame; until the analytics service exists they are appended to "analytics.jsonl" in the data folder
// (only when a regular file can stand there: anything else is told once and the events are dropped).
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"

namespace Meta {

class MetaAnalyticsController : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr size_t MaxEventsPerFrame = 100;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // Parameters of an event, by name, in the order given; each value is written as its text.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Queues the event named `key`, without parameters; it is sent on a later frame.
    void Send(const std::string& key);
    // The same, with its parameters.
    void Send(const std::string& key, Parameters parameters);
    void Update() override;
    // Events still queued when the controller goes (the meta scene unloads) are sent then, not lost.
    void OnDestroy() override;
    [[nodiscard]] size_t QueuedCount() const { return m_Queue.size(); }

private:
    void SendQueued(size_t limit);
    struct Queued {
        std::string key;
        Parameters parameters;
    };
    std::deque<Queued> m_Queue;
    // Made at the first send, so a scene that sends nothing never touches the file.
    std::unique_ptr<Engine::Files::Appender> m_Journal;
};

} // namespace Meta
