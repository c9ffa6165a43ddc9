#pragma once
// A custom scope: every lookup gets the same object until it is more than five seconds old, then a new
// one. What the container configures at each lookup is whatever the scope hands back.
#include <string>
#include <unordered_map>

#include "Tessel/Runtime/IScope.h"
#include "engine/core/DateTime.h"

namespace ScreenSaver {

class PeriodicalScope final : public Tessel::IScope {
public:
    static constexpr double LifetimeSeconds = 5;

    [[nodiscard]] Tessel::BeanObject Get(const Tessel::BeanDefinition& beanDefinition,
                                         Tessel::IObjectFactory& objectFactory) override;

private:
    struct Made {
        Engine::DateTime created;
        Tessel::BeanObject object;
    };
    [[nodiscard]] Tessel::BeanObject Current(const Tessel::BeanDefinition& definition,
                                             Tessel::IObjectFactory& factory);

    std::unordered_map<std::string, Made> m_Map;
};

} // namespace ScreenSaver
