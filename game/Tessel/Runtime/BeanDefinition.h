/*
 * Plain records that keep what is needed to make a bean later; the setters store what they are
 * given without checking it. Classes and methods are referred to by name, except for one pointer
 * to reflection data that the record doesn't own.
 */
#pragma once
// The record of one bean: its class (empty for a recipe bean), name, scope and init and destroy methods.
#include <optional>
#include <string>
#include <vector>

namespace Engine::Reflect {
// A forward declaration is enough, since only a pointer is stored.
struct MethodInfo;
}

namespace Tessel {

// A named value of a definition; nothing in the container fills or reads it.
class Property {
public:
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(std::string value) { m_Name = std::move(value); }
    [[nodiscard]] const std::string& Value() const { return m_Value; }
    void SetValue(std::string value) { m_Value = std::move(value); }
    [[nodiscard]] const std::string& Bean() const { return m_Bean; }
    void SetBean(std::string value) { m_Bean = std::move(value); }

private:
    std::string m_Name;
    std::string m_Value;
    std::string m_Bean;
};

// A new record has empty names and an empty scope, not the singleton one, so whoever fills it must
// set the scope explicitly.
class BeanDefinition {
public:
    // The spelling is part of the value. Bean::DefaultScope repeats it as a separate literal, so
    // the two must change together or recipe beans and controllers get different scope names.
    static constexpr const char* SingeltonScope = "Singelton";
    static constexpr const char* PrototypeScope = "Prototype";

    [[nodiscard]] const std::string& BeanClassName() const { return m_BeanClassName; }
    void SetBeanClassName(std::string value) { m_BeanClassName = std::move(value); }
    // Null until set.
    [[nodiscard]] const Engine::Reflect::MethodInfo* MethodCreationBean() const {
        return m_MethodCreationBean;
    }
    void SetMethodCreationBean(const Engine::Reflect::MethodInfo* value) { m_MethodCreationBean = value; }
    [[nodiscard]] const std::optional<std::string>& DestroyMethodName() const { return m_DestroyMethodName; }
    void SetDestroyMethodName(std::optional<std::string> value) { m_DestroyMethodName = std::move(value); }
    [[nodiscard]] const std::optional<std::string>& InitMethodName() const { return m_InitMethodName; }
    void SetInitMethodName(std::optional<std::string> value) { m_InitMethodName = std::move(value); }
    [[nodiscard]] const std::string& OriginatingBeanDefinition() const { return m_OriginatingBeanDefinition; }
    void SetOriginatingBeanDefinition(std::string value) { m_OriginatingBeanDefinition = std::move(value); }
    [[nodiscard]] const std::string& Scope() const { return m_Scope; }
    void SetScope(std::string value) { m_Scope = std::move(value); }
    [[nodiscard]] const std::vector<Property>& Properties() const { return m_Properties; }
    // Replaces the whole list rather than adding to it.
    void SetProperties(std::vector<Property> value) { m_Properties = std::move(value); }
    [[nodiscard]] const std::string& BeanName() const { return m_BeanName; }
    void SetBeanName(std::string value) { m_BeanName = std::move(value); }
    [[nodiscard]] bool IsConfigured() const { return m_IsConfigured; }
    // Only records the state; setting it configures nothing.
    void SetIsConfigured(bool value) { m_IsConfigured = value; }

private:
    std::string m_BeanClassName;
    // Borrowed, so the method's reflection data must outlive this record.
    const Engine::Reflect::MethodInfo* m_MethodCreationBean = nullptr;
    // No value means that no method was chosen, which is distinct from an empty name.
    std::optional<std::string> m_DestroyMethodName;
    std::optional<std::string> m_InitMethodName;
    std::string m_OriginatingBeanDefinition;
    std::string m_Scope;
    std::vector<Property> m_Properties;
    std::string m_BeanName;
    bool m_IsConfigured = false;
};

} // namespace Tessel
