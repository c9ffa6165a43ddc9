#pragma once
// The live-ops calendar: one calendar request at start-up (never retried, nothing cached) and the events of
// its reply filed by event key, in reply order. A global bean of the start scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/CommonUtils/Result.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "libs/liveops/Runtime/Services/OrvanServices.h"

namespace Common::OrvanLiveOps {

class OrvanCalendarController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    // The events of that key in reply order; none before the reply, after a failed request, or for a key no
    // event had.
    [[nodiscard]] Common::Utils::Result<std::vector<EventsDataResponseDto>>
    GetEventByKey(const std::string& key) const;
    // Files the reply's events; an event without "event_key" is skipped with an error line.
    void OnCalendarComplete(bool success, CalendarResponse reply);
    void OnDestroy() override;

private:
    std::unique_ptr<OrvanCalendarMainService> m_OrvanCalendarMainService;
    std::map<std::string, std::vector<EventsDataResponseDto>> m_CalendarEvents;
};

} // namespace Common::OrvanLiveOps
