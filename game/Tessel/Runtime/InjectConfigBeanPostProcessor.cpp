/*
 * Loads configurations into the marked fields of a bean before its init method runs. The fields
 * are collected once per class and cached, while the source is looked up anew for each bean that
 * has such fields. A missing source then ends in an exception that names the field and the bean.
 */
#include "Tessel/Runtime/InjectConfigBeanPostProcessor.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tessel::IConfigSource, "Tessel.IConfigSource").Module("Tessel");
DIGSITE_TYPE(Tessel::InjectConfigBeanPostProcessor, "Tessel.InjectConfigBeanPostProcessor")
    .Module("Tessel")
    .Implements<Tessel::IBeanPostProcessor>()
    .Marker(Tessel::Controller());

namespace Tessel {

IConfigSource* InjectConfigBeanPostProcessor::Source() const {
    if (!m_ObjectFactory) {
        return nullptr;
    }
    const auto sources = m_ObjectFactory->GetBeansByInterface<IConfigSource>();
    if (sources) {
        // A bean that can't be cast to IConfigSource arrives as null and is passed over;
        // registration order decides among the rest.
        for (IConfigSource* source : *sources) {
            if (source) {
                return source;
            }
        }
    }
    return nullptr;
}

BeanObject InjectConfigBeanPostProcessor::PostProcessBeforeInitialization(BeanObject bean,
                                                                          const std::string& beanName) {
    const Engine::Reflect::TypeInfo* type = bean.Type();
    if (!type || bean.IsNull()) {
        return bean;
    }
    auto cached = m_CacheField.find(type);
    if (cached == m_CacheField.end()) {
        std::vector<ConfigField> fields;
        for (const auto& owned : Detail::FieldsOf(*type)) {
            if (const auto* marker = owned.field->GetMarker<Attributes::InjectConfig>()) {
                fields.push_back(ConfigField{owned, marker});
            }
        }
        cached = m_CacheField.emplace(type, std::move(fields)).first;
    }
    // Returning here lets beans without such fields, a configuration source included, be
    // configured while no source exists yet.
    if (cached->second.empty()) {
        return bean;
    }
    IConfigSource* source = Source();
    for (const auto& f : cached->second) {
        // The list isn't empty here, so a missing source throws at the first field, before
        // anything is loaded.
        if (!source) {
            throw TesselException("there is no configuration source for field " + f.field.field->name +
                                  " of bean: " + beanName);
        }
        if (void* address = f.field.Address(*type, bean.Raw())) {
            f.marker->load(address, *source);
        }
    }
    return bean;
}

BeanObject InjectConfigBeanPostProcessor::PostProcessAfterInitialization(BeanObject bean,
                                                                         const std::string& /*beanName*/) {
    return bean;
}

} // namespace Tessel
