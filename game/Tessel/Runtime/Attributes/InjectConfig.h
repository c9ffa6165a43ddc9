#pragma once
// Field marker: the configuration processor fills the field with its configuration, loaded by the
// configuration class's key, before the Inject fields and the init method. The field is a
// std::optional of the configuration class; it is empty when the configuration can't be loaded.
//
//   .Field("m_Config", &BatteryController::m_Config, Tessel::InjectConfig{})
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "Tessel/Runtime/IConfigSource.h"

namespace Tessel::Attributes {

namespace Detail {
template <typename F> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace Detail

struct InjectConfig {
    std::type_index configType = typeid(void);
    // Loads a fresh copy into the field (each field gets its own).
    void (*load)(void* field, IConfigSource& source) = nullptr;

    template <typename F> void BindField() {
        static_assert(Detail::IsOptional<F>::value, "a configuration field is a std::optional of its class");
        using C = typename F::value_type;
        static_assert(std::is_default_constructible_v<C>,
                      "a configuration class needs a default constructor");
        configType = typeid(C);
        load = [](void* field, IConfigSource& source) {
            auto& out = *static_cast<F*>(field);
            C config{};
            if (source.LoadConfigInto(typeid(C), &config)) {
                out = std::move(config);
            } else {
                out.reset();
            }
        };
    }
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::InjectConfig;
}
