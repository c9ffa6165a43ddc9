#pragma once
// Fills every field marked Inject, by type: a pointer or Ref field with the bean of its type, a list
// with every bean implementing its element type. The fields of a class are found once and cached.
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tessel/Runtime/FieldWalk.h"
#include "Tessel/Runtime/IBeanPostProcessor.h"
#include "Tessel/Runtime/IObjectFactory.h"
#include "Tessel/Runtime/TypeKeys.h"

namespace Tessel {

namespace Attributes {
struct Inject;
}

class InjectBeanPostProcessor final : public IBeanPostProcessor, public IOrdered {
public:
    static constexpr const char* BeanName = "InjectBeanPostProcessor";

    // Set by the registry when it has made its beans.
    void ObjectFactory(IObjectFactory* objectFactory) { m_ObjectFactory = objectFactory; }

    [[nodiscard]] BeanObject PostProcessBeforeInitialization(BeanObject bean,
                                                             const std::string& beanName) override;
    [[nodiscard]] BeanObject PostProcessAfterInitialization(BeanObject bean,
                                                            const std::string& beanName) override;
    [[nodiscard]] int32_t Order() const override { return order; }

    BeanObject InjectBean(BeanObject bean, const std::string& beanName);

private:
    struct InjectableField {
        Detail::OwnedField field;
        const Attributes::Inject* marker = nullptr;
        QualifierName qualifier;
        TypeRef element;
    };
    void InjectToField(const BeanObject& bean, const InjectableField& field, const std::string& beanName);

    IObjectFactory* m_ObjectFactory = nullptr;
    int32_t order = INT32_MAX;
    std::unordered_map<const Engine::Reflect::TypeInfo*, std::vector<InjectableField>> m_CacheField;
};

} // namespace Tessel
