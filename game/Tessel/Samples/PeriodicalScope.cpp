/*
 * Get hands out a holder around a supplier instead of a finished object. Running the supplier
 * calls Current, which keeps one object per bean name with its creation time and replaces it once
 * it is too old.
 */
#include "Tessel/Samples/PeriodicalScope.h"

#include <memory>

#include "Tessel/Runtime/BeanDefinition.h"
#include "Tessel/Runtime/IObjectFactory.h"

namespace ScreenSaver {

Tessel::BeanObject PeriodicalScope::Get(const Tessel::BeanDefinition& beanDefinition,
                                        Tessel::IObjectFactory& objectFactory) {
    // The definition is copied into the lambda, but the scope and the factory are not: both must
    // outlive the holder.
    return Tessel::BeanObject::Holder(std::make_shared<Tessel::SupplierObject>(
        [this, definition = beanDefinition, &objectFactory] { return Current(definition, objectFactory); }));
}

Tessel::BeanObject PeriodicalScope::Current(const Tessel::BeanDefinition& definition,
                                            Tessel::IObjectFactory& factory) {
    const Engine::DateTime now = Engine::WallClock::Now();
    // At exactly 5 seconds the object is still served; at 5.1 it is renewed.
    auto found = m_Map.find(definition.BeanName());
    // The whole time elapsed counts (not only its seconds field), so an object a minute old is renewed.
    if (found == m_Map.end() || (now - found->second.created).TotalSeconds() > LifetimeSeconds) {
        Made made{now, factory.GetNewObject(definition)};
        found = m_Map.insert_or_assign(definition.BeanName(), std::move(made)).first;
    }
    return found->second.object;
}

} // namespace ScreenSaver
