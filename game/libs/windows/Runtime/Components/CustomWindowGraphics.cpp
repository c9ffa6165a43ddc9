#include "libs/windows/Runtime/Components/CustomWindowGraphics.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace App::Core::Windows::Runtime::Components {

namespace {
Engine::Object* Require(Engine::Object* object) {
    if (!object || !object->IsAlive()) {
        throw std::invalid_argument("CustomWindowGraphics: the target must be a component or a scene object");
    }
    return object;
}
} // namespace

CustomWindowGraphics::CustomWindowGraphics(Engine::Component* target)
    : m_SceneObject(Require(target && target->IsAlive() ? &target->gameObject() : nullptr)) {}

CustomWindowGraphics::CustomWindowGraphics(Engine::Object* target) : m_SceneObject(Require(target)) {}

void CustomWindowGraphics::SetActive(bool isActive) {
    if (Engine::Object* o = m_SceneObject.Get()) {
        o->SetActive(isActive);
    }
}

void CustomWindowGraphics::SetCloseButton(Engine::UI::Button* button) {
    m_CloseButton = button;
    m_CloseConnection = Engine::ScopedConnection();
    if (button) {
        m_CloseConnection = button->onClick().AddListener([this] { ProduceCloseSignal(); });
    }
}

void CustomWindowGraphics::ProduceCloseSignal() {
    if (m_SignalEvents) {
        m_SignalEvents->ProduceCloseSignal();
    }
}

} // namespace App::Core::Windows::Runtime::Components
