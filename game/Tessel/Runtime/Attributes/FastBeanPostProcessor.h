#pragma once
// Limits a processor to some bean types when per-type processing is on (it is off unless a program
// switches it on).
#include <typeindex>
#include <vector>

namespace Tessel::Attributes {

struct FastBeanPostProcessor {
    std::vector<std::type_index> m_ProcessTypes;
    std::type_index m_ProcessType = typeid(void);

    [[nodiscard]] const std::vector<std::type_index>& ProcessTypes() const { return m_ProcessTypes; }
    [[nodiscard]] std::type_index ProcessType() const { return m_ProcessType; }
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::FastBeanPostProcessor;
}
