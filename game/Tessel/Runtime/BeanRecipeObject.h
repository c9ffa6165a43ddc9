#pragma once
// A configurator instance and one of its Bean recipes.
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/BeanObject.h"

namespace Tessel {

class BeanRecipeObject {
public:
    BeanRecipeObject(BeanObject configurator, Attributes::Bean method)
        : m_Configurator(std::move(configurator)), m_Method(std::move(method)) {}

    [[nodiscard]] BeanObject Invoke() const { return m_Method.Invoke(m_Configurator); }

private:
    BeanObject m_Configurator;
    Attributes::Bean m_Method;
};

} // namespace Tessel
