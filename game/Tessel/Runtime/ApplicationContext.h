#pragma once
// The dependency-injection container. The most recently created context is the process-wide current
// one (GetContext); it stays alive as long as it is current or someone holds it.
//
//   auto context = Tessel::ApplicationContext::Create(std::nullopt, {{typeid(MyController)}}, true);
//   context->InitContext(sceneComponents);
//   auto* events = context->GetBean<TemplateEvents::IEventManager>();
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Tessel/Runtime/IApplicationContext.h"
#include "Tessel/Runtime/SimpleObjectFactory.h"

namespace Engine::Reflect {
struct TypeInfo;
}

namespace Tessel {

class IScope;

class ApplicationContext final : public IApplicationContext {
public:
    // Namespaces to scan (the container's own is added), the classes whose code modules are scanned
    // (none: every module), and whether namespaces are ignored within those modules.
    [[nodiscard]] static std::shared_ptr<ApplicationContext>
    Create(std::optional<std::set<std::string>> namespaces,
           std::optional<std::vector<std::type_index>> fastSearchClasses = std::nullopt,
           bool isIgnoreNamespaces = false);
    // The current context, none before the first one.
    [[nodiscard]] static ApplicationContext* GetContext();
    // Forgets the current context (the program's shutdown and tests).
    static void ResetCurrent();

    ~ApplicationContext() override;
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

    using IApplicationContext::GetBean;
    using IApplicationContext::GetBeansByInterface;

    [[nodiscard]] BeanObject GetBean(const std::string& name,
                                     const QualifierName& qualifier = std::nullopt) override;
    [[nodiscard]] BeanObject GetBeanOfType(const TypeRef& type,
                                           const QualifierName& qualifier = std::nullopt) override;
    [[nodiscard]] std::optional<std::vector<BeanObject>> GetBeansByInterface(const TypeRef& type) override;
    void InitContext(const std::vector<Engine::Component*>& components) override;
    std::vector<std::string> AddComponentsToBeans(const std::vector<Engine::Component*>& components) override;
    [[nodiscard]] BeanObject ConfigureObject(Engine::Component* component) override;
    void ConfigureBeansInContext(std::type_index context) override;
    void ClearBeansFromContext(std::type_index context) override;

    // Registers a scope before InitContext.
    void AddScope(const std::string& name, std::shared_ptr<IScope> scope);
    void AddBeanDefinition(const std::string& name, const std::string& implementation,
                           const std::string& scope, std::optional<std::string> initMethod = std::nullopt,
                           std::optional<std::string> destroyMethod = std::nullopt);
    void CreateBeans();
    void ConfigureBeans();
    void ConfiguratorHandler(const Engine::Reflect::TypeInfo& type);
    void ControllerHandler(const Engine::Reflect::TypeInfo& type);

    [[nodiscard]] SimpleObjectFactory& ObjectFactory() { return *m_ObjectFactory; }

private:
    ApplicationContext(std::optional<std::set<std::string>> namespaces,
                       std::optional<std::vector<std::type_index>> fastSearchClasses,
                       bool isIgnoreNamespaces);
    [[nodiscard]] std::vector<const Engine::Reflect::TypeInfo*> TypesToScan() const;

    std::optional<std::vector<std::type_index>> m_FastSearchNamespacesByClasses;
    bool m_IsIgnoreNamspaces = false;
    std::unique_ptr<SimpleObjectFactory> m_ObjectFactory;
    std::optional<std::set<std::string>> m_Namespaces;
};

} // namespace Tessel
