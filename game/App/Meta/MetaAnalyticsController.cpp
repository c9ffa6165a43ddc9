#include "App/Meta/MetaAnalyticsController.h"

#include <nlohmann/json.hpp>

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Meta::MetaAnalyticsController, "Meta.MetaAnalyticsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(0));

namespace Meta {

void MetaAnalyticsController::Send(const std::string& key) {
    m_Queue.push_back(Queued{key, {}});
}

void MetaAnalyticsController::Send(const std::string& key, Parameters parameters) {
    m_Queue.push_back(Queued{key, std::move(parameters)});
}

void MetaAnalyticsController::Update() { SendQueued(MaxEventsPerFrame); }

void MetaAnalyticsController::OnDestroy() { SendQueued(m_Queue.size()); }

void MetaAnalyticsController::SendQueued(size_t limit) {
    if (m_Queue.empty()) {
        return;
    }
    if (!m_Journal) {
        Engine::Files::Appender::Options options;
        options.report = [](const std::string& why) { Engine::Debug::LogError("analytics: " + why); };
        m_Journal = std::make_unique<Engine::Files::Appender>(
            Engine::Files::Join(Engine::Paths::PersistentDataPath(), "analytics.jsonl"), std::move(options));
    }
    std::string lines;
    for (size_t sent = 0; sent < limit && !m_Queue.empty(); ++sent) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : m_Queue.front().parameters) {
            params[name] = value;
        }
        nlohmann::ordered_json line = {{"event", m_Queue.front().key},
                                       {"params", std::move(params)},
                                       {"time", Engine::WallClock::UtcNow().ToString()}};
        lines += line.dump() + '\n';
        m_Queue.pop_front();
    }
    // A refused or failing file has told why once; the events go on being taken from the queue.
    (void)m_Journal->Append(lines);
}

} // namespace Meta
