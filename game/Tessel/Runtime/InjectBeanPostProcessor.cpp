/*
 * Resolves the marked fields of a bean through the object factory before its init method runs.
 * InjectBean collects a class's marked fields on first sight and caches them by type, then
 * InjectToField writes them into the given instance. The factory must be set first: without it no
 * field is written and no error is raised. A single field that can't be resolved ends in an
 * exception, while a list with no implementors becomes empty.
 */
#include "Tessel/Runtime/InjectBeanPostProcessor.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/Qualifier.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tessel::InjectBeanPostProcessor, "Tessel.InjectBeanPostProcessor")
    .Module("Tessel")
    .Implements<Tessel::IBeanPostProcessor>()
    .Implements<Tessel::IOrdered>()
    .Marker(Tessel::Controller(Tessel::InjectBeanPostProcessor::BeanName));

namespace Tessel {

BeanObject InjectBeanPostProcessor::PostProcessBeforeInitialization(BeanObject bean,
                                                                    const std::string& beanName) {
    return InjectBean(std::move(bean), beanName);
}

BeanObject InjectBeanPostProcessor::PostProcessAfterInitialization(BeanObject bean,
                                                                   const std::string& /*beanName*/) {
    return bean;
}

BeanObject InjectBeanPostProcessor::InjectBean(BeanObject bean, const std::string& beanName) {
    const Engine::Reflect::TypeInfo* type = bean.Type();
    // A handle with no registered class has no field list to walk. A holder has neither type nor
    // object, so it passes through unchanged.
    if (!type || bean.IsNull()) {
        return bean;
    }
    auto cached = m_CacheField.find(type);
    // A class with no marked fields is cached too, as an empty vector, so its fields aren't walked
    // again.
    if (cached == m_CacheField.end()) {
        std::vector<InjectableField> fields;
        for (const auto& owned : Detail::FieldsOf(*type)) {
            const auto* marker = owned.field->GetMarker<Attributes::Inject>();
            if (!marker) {
                continue;
            }
            InjectableField f;
            f.field = owned;
            f.marker = marker;
            if (const auto* qualifier = owned.field->GetMarker<Attributes::Qualifier>()) {
                f.qualifier = qualifier->Value();
            }
            f.element = MakeTypeRef(marker->element);
            fields.push_back(std::move(f));
        }
        cached = m_CacheField.emplace(type, std::move(fields)).first;
    }
    // Resolving a field may configure another bean and add to the cache. The loop holds a
    // reference to the mapped vector, which an unordered_map keeps valid through a rehash; the
    // iterator itself would not survive one.
    for (const auto& field : cached->second) {
        InjectToField(bean, field, beanName);
    }
    return bean;
}

void InjectBeanPostProcessor::InjectToField(const BeanObject& bean, const InjectableField& field,
                                            const std::string& beanName) {
    if (!m_ObjectFactory || !bean.Type()) {
        return;
    }
    // The field may belong to a base class, so its address is worked out from the owner's part of
    // the object; a failed cast to that owner gives null.
    void* address = field.field.Address(*bean.Type(), bean.Raw());
    if (!address) {
        return;
    }
    // A component would dangle in a plain pointer once its scene is gone.
    auto refuseComponent = [&](const BeanObject& found) {
        if (field.marker->plainPointer && found.IsComponent()) {
            throw TesselException("bean with name: " + field.element.key + " is a scene component and can't be " +
                                  "held by the plain pointer field " + field.field.field->name +
                                  " of bean: " + beanName + "; hold it through Engine::Ref");
        }
    };
    switch (field.marker->kind) {
    case Attributes::Inject::Kind::Single: {
        const BeanObject found = m_ObjectFactory->GetBeanOfType(field.element, field.qualifier);
        refuseComponent(found);
        // The result of assign tells whether the bean fitted the field; the inject path is saved
        // only after a success.
        if (!field.marker->assign(address, found)) {
            throw TesselException("bean with name: " + field.element.key + " can't be injected into field " +
                                  field.field.field->name + " of bean: " + beanName);
        }
        m_ObjectFactory->SaveBeanInjectPath(beanName, field.element.key);
        break;
    }
    case Attributes::Inject::Kind::List: {
        auto beans = m_ObjectFactory->GetBeansByInterface(field.element);
        if (beans) {
            // The whole list is checked before assignList runs, so one refused component leaves
            // the field as it was.
            for (const auto& found : *beans) {
                refuseComponent(found);
            }
        }
        // Nobody implements the element type: the list is left empty.
        field.marker->assignList(address, beans ? *beans : std::vector<BeanObject>{});
        break;
    }
    case Attributes::Inject::Kind::Untouched:
        break;
    }
}

} // namespace Tessel
