/*
 * Clones the whole object a template component sits on, finds that component's counterpart in the
 * copy and passes it through the current context, followed by the components of the objects listed
 * on the clone's root. The caller gets the component the context hands back, or the plain clone
 * when there is no current context.
 */
#include "Tessel/Runtime/TesselUtils.h"

#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/BeanContainerForTemplates.h"
#include "engine/core/World.h"

namespace Tessel {

Engine::Component* TesselUtils::InstantiateComponent(const Engine::Component& original,
                                                     const Engine::Vector3& position,
                                                     const Engine::Quaternion& rotation,
                                                     Engine::Object* parent) {
    const Engine::Object& root = original.gameObject();
    Engine::Object* cloneRoot = Engine::Instantiate(root, position, rotation, parent);
    if (!cloneRoot) {
        return nullptr;
    }
    Engine::Component* clone = Engine::Detail::MatchingComponent(root, original, *cloneRoot);
    ApplicationContext* context = ApplicationContext::GetContext();
    if (!context || !clone) {
        return clone;
    }
    // Held as a Ref because configuring runs the init method: the fallback asks again through Get,
    // which may answer none, instead of reusing the raw pointer.
    const Engine::Ref<Engine::Component> alive(clone);
    const BeanObject configured = context->ConfigureObject(clone);
    Engine::Component* result = configured.As<Engine::Component>();
    if (!result) {
        result = alive.Get();
    }
    if (auto* list = cloneRoot->GetComponent<BeanContainerForTemplates>()) {
        for (const auto& object : list->GetBeanList()) {
            Engine::Object* o = object.Get();
            if (!o) {
                continue;
            }
            for (Engine::Component* component : o->GetComponents<Engine::Component>()) {
                (void)context->ConfigureObject(component);
            }
        }
    }
    return result;
}

} // namespace Tessel
