#pragma once
// A window view made in code around a scene object (or a component's object), with an optional close
// button and signal source.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

namespace Engine {
class Component;
class Object;
} // namespace Engine

namespace Engine::UI {
class Button;
}

namespace App::Core::Windows::Runtime::Components {

class CustomWindowGraphics final : public Common::IWindowGraphics {
public:
    // Throws std::invalid_argument for none: the target must be a component or a scene object.
    explicit CustomWindowGraphics(Engine::Component* target);
    explicit CustomWindowGraphics(Engine::Object* target);

    // The object it stands for, or none once destroyed.
    [[nodiscard]] Engine::Object* SceneObject() const { return m_SceneObject.Get(); }
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<Common::SignalEventsProducer> SignalEvents() const override {
        return m_SignalEvents;
    }
    void SetSignalProducer(std::shared_ptr<Common::SignalEventsProducer> producer) {
        m_SignalEvents = std::move(producer);
    }
    // A click emits "close_signal" through the signal source, when there is one.
    void SetCloseButton(Engine::UI::Button* button);
    void ProduceCloseSignal();

private:
    Engine::Ref<Engine::Object> m_SceneObject;
    Engine::Ref<Engine::UI::Button> m_CloseButton;
    Engine::ScopedConnection m_CloseConnection;
    std::shared_ptr<Common::SignalEventsProducer> m_SignalEvents;
};

} // namespace App::Core::Windows::Runtime::Components
