/*
 * Wraps a controller's three start-up passes and adds window handling to the first two. PreInit
 * offers the controller's reflected fields to the window services and records each claim; Initing
 * walks those records and fills the fields before the controller's own Initing runs. The passes
 * share the claim list, so PreInit has to come first, and each pass asks GetEntity again because a
 * scene component may have been destroyed in between.
 */
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"

#include <typeinfo>

#include "App/Core/Investment/WindowService/FastWindowFacadeService.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/FieldWalk.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/reflect/Registry.h"

namespace App::Core::Investment::WindowService {

// The raw pointer is kept for calls, and the Ref beside it is what can tell that a scene component
// has gone.
void ProxyWindowFeaturesController::SetEntity(Korvex::IControlEntity* entity) {
    m_Controller = entity;
    auto* object = dynamic_cast<Engine::EngineObject*>(entity);
    m_IsEngineObject = object != nullptr;
    m_ControllerObject = Engine::Ref<Engine::EngineObject>(object);
    m_Name.clear();
    if (entity) {
        // The name is computed once here, so it can still be read after the controller is
        // destroyed. A type without reflection data falls back to its C++ name.
        const auto* info = Engine::Reflect::Registry::Instance().Find(typeid(*entity));
        m_Name = info ? info->simpleName : Engine::Reflect::DottedCxxName(typeid(*entity));
    }
}

Korvex::IControlEntity* ProxyWindowFeaturesController::GetEntity() const {
    // The flag separates two cases in which the Ref is null: a plain object, which is still
    // returned, and a destroyed component, which is not.
    return m_IsEngineObject && m_ControllerObject.IsNull() ? nullptr : m_Controller;
}

std::vector<std::string> ProxyWindowFeaturesController::Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : m_WindowMapKeyToFacade) {
        keys.push_back(e.key);
    }
    return keys;
}

Korvex::OperationStatus ProxyWindowFeaturesController::PreInit() {
    Korvex::IControlEntity* controller = GetEntity();
    if (!controller) {
        // A vanished controller counts as success, so it does not show up as a failed start-up
        // step.
        return Korvex::OperationStatus::Success();
    }
    WindowFacadeServiceHolder* holder = nullptr;
    try {
        if (auto* context = Tessel::ApplicationContext::GetContext()) {
            holder = context->GetBean<WindowFacadeServiceHolder>();
        }
    } catch (const Tessel::TesselException& e) {
        Engine::DefaultLogger().LogError(e.what());
    }
    // Without a holder no window is claimed, but the controller's own PreInit still runs.
    if (holder) {
        CollectFields(holder->WindowFacadeServices());
    }
    return controller->PreInit();
}

void ProxyWindowFeaturesController::CollectFields(const std::vector<IWindowFacadeService*>& services) {
    // typeid on the dereferenced pointer gives the concrete class, whose registration lists the
    // marked fields; an unregistered class gets no windows.
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(*m_Controller));
    if (!type) {
        return;
    }
    for (const auto& owned : Tessel::Detail::FieldsOf(*type)) {
        for (IWindowFacadeService* service : services) {
            std::string key;
            std::shared_ptr<IWindowFacade> facade;
            if (!service || !service->PreInit(*owned.field, key, facade)) {
                continue;
            }
            bool known = false;
            for (const auto& e : m_WindowMapKeyToFacade) {
                known = known || e.key == key;
            }
            // The first claim of a key wins. If two fields both use "UI/Upgrade/Window", the first
            // is recorded and the second only logs an error, so Initing leaves that second field
            // untouched.
            if (!known) {
                m_WindowMapKeyToFacade.push_back(Entry{key, owned.owner, owned.field, std::move(facade), service});
                break;
            }
            Engine::DefaultLogger().LogError(Engine::Format(
                "u've already declared window with key: {0} in class {1}", key, type->key));
        }
    }
}

Korvex::OperationStatus ProxyWindowFeaturesController::Initing() {
    Korvex::IControlEntity* controller = GetEntity();
    if (!controller) {
        return Korvex::OperationStatus::Success();
    }
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(*controller));
    // The cast to void* yields the start of the complete object, not of its IControlEntity part,
    // which matches the concrete type passed to Address.
    void* object = dynamic_cast<void*>(controller);
    for (const auto& e : m_WindowMapKeyToFacade) {
        void* address = type ? Tessel::Detail::OwnedField{e.owner, e.field}.Address(*type, object) : nullptr;
        if (address && e.facade) {
            e.service->CreateInto(*e.field, *e.facade, address);
        }
    }
    // Runs last so that the controller can already use its window fields in its own Initing.
    return controller->Initing();
}

Korvex::OperationStatus ProxyWindowFeaturesController::PostInit() {
    Korvex::IControlEntity* controller = GetEntity();
    return controller ? controller->PostInit() : Korvex::OperationStatus::Success();
}

} // namespace App::Core::Investment::WindowService
