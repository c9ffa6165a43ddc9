#pragma once
// A ready-made window view: a scene component whose close buttons emit "close_signal".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

namespace Engine::UI {
class Button;
}

namespace App::Core::Windows::Runtime::Animations {
class IWindowAnimation;
}

namespace App::Core::Windows::Runtime::Components {

class SimpleWindowGraphics : public Engine::Component, public Common::IWindowGraphics {
    DIGSITE_REFLECTED;

public:
    SimpleWindowGraphics();

    // Shows or hides the view's object.
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<Common::SignalEventsProducer> SignalEvents() const override {
        return m_SignalEvents;
    }
    // Moves the view's object to the last place among its siblings (drawn above them).
    void ToForeground();
    void ProduceSignal(const std::string& signalKey);
    // Collects every button below the view whose object's name contains "close" in any letter case.
    void Reset();
    [[nodiscard]] const std::vector<Engine::Ref<Engine::UI::Button>>& closeButtons() const {
        return m_CloseButtons;
    }

    // With no close buttons listed, they are collected as Reset does (a view made in code or a template
    // that lists none).
    void Awake() override;
    // The first time only: the close buttons' clicks emit "close_signal".
    void OnEnable() override;

private:
    void OnCloseButtonClick();

    std::vector<Engine::Ref<Engine::UI::Button>> m_CloseButtons;
    bool m_Initialized = false;
    std::shared_ptr<Common::SignalEventsProducer> m_SignalEvents;
    // Per-state animations of a view; the library does not use them.
    std::map<std::string, std::shared_ptr<Animations::IWindowAnimation>> m_Animations;
    std::vector<Engine::ScopedConnection> m_Connections;
};

} // namespace App::Core::Windows::Runtime::Components
