#pragma once
// Remote parameters: at start-up the parameters request (falling back to the local cache and retrying up
// to three times at once when it fails), a refresh every 300 s of game time, and the cache
// "local_liveops_cache.json" written at every focus loss. A global bean of the start scene; the parameters
// are read from OrvanLiveOpsContainer.
#include <memory>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"
#include "libs/liveops/Runtime/Cache/OrvanSerializer.h"
#include "libs/liveops/Runtime/Services/OrvanServices.h"

namespace Common::SupportMail {
class IUserIdController;
}
namespace Core::Segmentation {
class SegmentsContainer;
}

namespace Common::OrvanLiveOps {

class OrvanLiveOpsContainer;

class OrvanLiveOpsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* m_LocalDataFileName = "local_liveops_cache.json";

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    [[nodiscard]] bool IsGetResponseOnce() const { return m_IsGetResponseOnce; }
    [[nodiscard]] bool IsResponseSuccess() const { return m_IsResponseSuccess; }

    // The first request's completion: the reply, else the cache (same app version only) and retry 1.
    void OnComplete(bool success, LiveOpsResponse reply);
    // A retry's completion: the reply, else the next retry while fewer than three were sent.
    void OnCompleteFailTries(bool success, LiveOpsResponse reply);
    // A refresh's completion: a reply of a request that succeeded replaces the parameters and raises
    // UpdateLiveopsSignal; a failed one changes nothing, whatever its body.
    void OnUpdateComplete(bool success, LiveOpsResponse reply);
    // One refresh request, with the segments when they changed.
    void UpdateRequest();
    // Waits 300 s of game time, refreshes, and again, while the controller lives.
    Engine::Routine UpdateLiveops();
    // Writes the held parameters to the cache; nothing while none are held.
    void SaveOnExit();

    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    Common::SupportMail::IUserIdController* m_UserIdController = nullptr;
    OrvanLiveOpsContainer* m_OrvanLiveOpsContainer = nullptr;
    Core::Segmentation::SegmentsContainer* m_SegmentsContainer = nullptr;

private:
    void Send(void (OrvanLiveOpsController::*completion)(bool, LiveOpsResponse), int tries, int timeout);
    void ApplyLocalCache();

    bool m_IsGetResponseOnce = false;
    bool m_IsResponseSuccess = false;
    Engine::Coroutine m_UpdateRoutine;
    std::unique_ptr<OrvanLiveOpsMainService> m_OrvanLiveOpsMainService;
    OrvanSerializer m_OrvanSerializer;
};

} // namespace Common::OrvanLiveOps
