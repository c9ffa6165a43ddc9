#pragma once
// Fills every field marked InjectConfig with a freshly loaded configuration before the bean's Inject
// fields and init method (its order is 0, the injection processor's the largest). The configurations
// come from the configuration source bean (the configuration loader), looked up when a field needs
// one: the processor is registered after the game's beans, so it can't wait for its own injection.
#include <string>
#include <unordered_map>
#include <vector>

#include "Tessel/Runtime/FieldWalk.h"
#include "Tessel/Runtime/IBeanPostProcessor.h"
#include "Tessel/Runtime/IConfigSource.h"
#include "Tessel/Runtime/IObjectFactory.h"

namespace Tessel {

namespace Attributes {
struct InjectConfig;
}

class InjectConfigBeanPostProcessor final : public IBeanPostProcessor {
public:
    [[nodiscard]] BeanObject PostProcessBeforeInitialization(BeanObject bean,
                                                             const std::string& beanName) override;
    [[nodiscard]] BeanObject PostProcessAfterInitialization(BeanObject bean,
                                                            const std::string& beanName) override;

    // Set by the registry when it has made its beans.
    void ObjectFactory(IObjectFactory* objectFactory) { m_ObjectFactory = objectFactory; }

private:
    struct ConfigField {
        Detail::OwnedField field;
        const Attributes::InjectConfig* marker = nullptr;
    };
    // The first configuration source bean, none when there is none.
    [[nodiscard]] IConfigSource* Source() const;

    IObjectFactory* m_ObjectFactory = nullptr;
    std::unordered_map<const Engine::Reflect::TypeInfo*, std::vector<ConfigField>> m_CacheField;
};

} // namespace Tessel
