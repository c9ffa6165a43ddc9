#pragma once
// How a bean is made: once ("Singelton"), at every lookup ("Prototype"), or by a program's own rule.
#include <functional>
#include <memory>
#include <utility>

#include "Tessel/Runtime/BeanObject.h"

namespace Tessel {

class BeanDefinition;
class IObjectFactory;

using Supplier = std::function<BeanObject()>;

// Stored in place of a bean whose instances are made at each lookup.
class SupplierObject {
public:
    explicit SupplierObject(Supplier supplier) : m_Supplier(std::move(supplier)) {}
    [[nodiscard]] BeanObject Get() const { return m_Supplier ? m_Supplier() : BeanObject{}; }

private:
    Supplier m_Supplier;
};

class IScope {
public:
    virtual ~IScope() = default;
    // What to store for the bean: the bean itself, or a holder (BeanObject::Holder) that makes instances.
    [[nodiscard]] virtual BeanObject Get(const BeanDefinition& beanDefinition,
                                         IObjectFactory& objectFactory) = 0;
};

class SingletonScope final : public IScope {
public:
    [[nodiscard]] BeanObject Get(const BeanDefinition& beanDefinition,
                                 IObjectFactory& objectFactory) override;
};

class PrototypeScope final : public IScope {
public:
    [[nodiscard]] BeanObject Get(const BeanDefinition& beanDefinition,
                                 IObjectFactory& objectFactory) override;
};

} // namespace Tessel
