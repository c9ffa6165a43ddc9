#pragma once
// Stand-in for the ads mediation SDK, as the game sees it. It is driven by the content file
// "Services/AdsSdk.json":
//   {"init_delay_seconds": 0}   real seconds from InitializeSdk until the SDK reports it is ready
// A missing file or key means 0: the report comes at the start of the next frame. Callbacks always
// arrive on the main thread at a frame start, never inside the call that started them.
#include <functional>

#include "engine/core/Event.h"

namespace Engine::Services {

class AdsSdk {
public:
    static AdsSdk& Instance();

    // Starts initialisation; `onInitialized` is called once the SDK reports it is ready. A second call
    // while one is pending replaces the callback.
    void InitializeSdk(std::function<void()> onInitialized);
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    [[nodiscard]] bool IsInitializing() const { return m_Pending; }

    // Forgets everything (the application's shutdown).
    void Reset();

private:
    AdsSdk() = default;
    void OnFrameStart();

    bool m_Initialized = false;
    bool m_Pending = false;
    double m_ReadyAt = 0;
    std::function<void()> m_OnInitialized;
    ScopedConnection m_FrameStart;
};

} // namespace Engine::Services
