#pragma once
// The marker that places a controller in a stage of a scene's start-up machine:
//
//   .Marker(Korvex::Stage::Of<StartTesselPhase>(Order::Important))
//   .Marker(Korvex::Stage::Of<MetaSceneInitPhase, ProxyWindowFeaturesController>(51))
//   .Marker(Korvex::Stage("CoreSceneInitPhase", Order::Default))
//
// A phase type is an empty class whose `Name` is its simple class name. A class may carry several
// Stage markers; the first one naming a stage of the machine places it. Not inherited.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "Korvex/Scripts/IProxyEntity.h"

namespace Korvex {

// The proxy type a Stage marker names: how to make one.
struct ProxyType {
    std::type_index type = typeid(void);
    std::unique_ptr<IProxyEntity> (*create)() = nullptr;

    template <typename P> [[nodiscard]] static ProxyType Of() {
        static_assert(std::is_base_of_v<IProxyEntity, P>, "a stage proxy must implement IProxyEntity");
        static_assert(std::is_default_constructible_v<P>,
                      "a stage proxy needs a constructor without arguments");
        return ProxyType{typeid(P), []() -> std::unique_ptr<IProxyEntity> { return std::make_unique<P>(); }};
    }
};

class Stage {
public:
    Stage(std::string name, int32_t order, std::optional<ProxyType> proxy = std::nullopt)
        : m_Name(std::move(name)), m_Order(order), m_ProxyType(std::move(proxy)) {}

    template <typename Phase> [[nodiscard]] static Stage Of(int32_t order) {
        return Stage(std::string(Phase::Name), order);
    }
    template <typename Phase, typename Proxy> [[nodiscard]] static Stage Of(int32_t order) {
        return Stage(std::string(Phase::Name), order, ProxyType::Of<Proxy>());
    }

    [[nodiscard]] const std::string& GetName() const { return m_Name; }
    [[nodiscard]] int32_t GetOrder() const { return m_Order; }
    // None when the controller runs itself.
    [[nodiscard]] const ProxyType* GetProxy() const { return m_ProxyType ? &*m_ProxyType : nullptr; }

private:
    std::string m_Name;
    int32_t m_Order = 0;
    std::optional<ProxyType> m_ProxyType;
};

} // namespace Korvex
