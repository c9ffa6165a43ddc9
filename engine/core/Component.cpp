/*
 * Carries out the parts of a component that need other engine services: World hears of enable
 * changes, Scheduler runs the routines, Registry supplies type names.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    // Stored before World is told, so enabled() already gives the new value during that call;
    // without a live object only the flag changes.
    m_Enabled = enabled;
    if (m_Object && m_Object->IsLive()) {
        World::Instance().OnComponentEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_Object && m_Object->activeInHierarchy() && m_EnableCalled;
}

std::string Component::ToString() const {
    // typeid(*this) yields the derived class at run time; a type the registry doesn't know prints
    // as "Component".
    const auto* info = Reflect::Registry::Instance().Find(typeid(*this));
    return GetName() + " (" + (info ? info->key : std::string("Component")) + ")";
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!m_Object || !m_Object->activeInHierarchy() || !IsAlive()) {
        // A routine can't run on an inactive object: it would never be resumed.
        Debug::LogError("a routine can't be started because the object '" + GetName() + "' is inactive");
        return {};
    }
    return Scheduler::Instance().Start(std::move(routine), this);
}

void Component::StopCoroutine(Coroutine routine) { Scheduler::Instance().Stop(routine); }

void Component::StopAllCoroutines() { Scheduler::Instance().StopAll(this); }

} // namespace Engine
