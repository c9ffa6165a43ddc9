#pragma once
// Tells its listeners, in attach order, when the app loses focus or quits. Listeners are held by handle:
// a component through `Ref` and any other listener through a weak pointer, so one that is gone is
// skipped and dropped, never called.
#include <memory>
#include <vector>

#include "App/Core/ApplicationQuit/IApplicationQuitListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::ApplicationQuit {

class ApplicationQuitObserver : public Engine::Component {
public:
    void TesselInit();
    // The same listener may be attached twice; it is then called twice. A listener that is part of an
    // engine object (a component) is held by handle; none other can be attached this way.
    void Attach(IApplicationQuitListener* listener);
    // A listener of any other kind; it is called while its owners keep it.
    void Attach(const std::shared_ptr<IApplicationQuitListener>& listener);
    // Removes the first occurrence.
    void Detach(const IApplicationQuitListener* listener);
    void NotifyAll();
    [[nodiscard]] size_t ListenerCount() const { return m_Listeners.size(); }

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    struct Entry {
        Engine::Ref<IApplicationQuitListener> component;
        std::weak_ptr<IApplicationQuitListener> shared;
        const IApplicationQuitListener* identity = nullptr; // compared only, never called through
    };
    std::vector<Entry> m_Listeners;
};

} // namespace Core::ApplicationQuit
