#pragma once
// Tells its listeners, in attach order, when the app loses focus or quits.
#include <vector>

#include "App/Core/ApplicationQuit/IApplicationQuitListener.h"
#include "engine/core/Component.h"

namespace Core::ApplicationQuit {

class ApplicationQuitObserver : public Engine::Component {
public:
    void TesselInit();
    // The same listener may be attached twice; it is then called twice.
    void Attach(IApplicationQuitListener* listener);
    // Removes the first occurrence.
    void Detach(IApplicationQuitListener* listener);
    void NotifyAll();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    std::vector<IApplicationQuitListener*> m_Listeners;
};

} // namespace Core::ApplicationQuit
