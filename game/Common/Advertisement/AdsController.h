#pragma once
// The ad service's start-up: it asks the ads SDK to start in the start scene's ads phase and reports the
// two flags the start scene's gates wait for. Lives across scene loads, in the container's global context.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Common::Advertisement {

class AdsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    // Keeps the object across scene loads and starts the SDK (in debug mode only the flag is set).
    void Init();

    // True once the SDK start has been requested (at once in debug mode), or the SDK has reported.
    [[nodiscard]] bool IsSdkInitialized() const { return m_IsSdkInitialized; }
    void SetIsSdkInitialized(bool value) { m_IsSdkInitialized = value; }
    // True once the SDK has reported that it is initialised, and always in debug mode.
    [[nodiscard]] bool IsSdkFullyInitialized() const { return m_IsSdkFullyInitialized || m_IsDebug; }
    [[nodiscard]] bool IsDebug() const { return m_IsDebug; }
    void SetIsDebug(bool value) { m_IsDebug = value; }

    // A setting of the scene object: no SDK, the SDK counts as ready at once.
    bool m_IsDebug = false;

private:
    void OnSdkInitialized();

    bool m_IsSdkInitialized = false;
    bool m_IsSdkFullyInitialized = false;
};

} // namespace Common::Advertisement
