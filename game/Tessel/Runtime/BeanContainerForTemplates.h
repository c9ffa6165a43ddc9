#pragma once
// On a template's root: the objects inside the template whose components are configured when the
// template is cloned through TesselUtils.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class BeanContainerForTemplates final : public Engine::Component {
public:
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Object>>& GetBeanList() const { return m_Beans; }

    std::vector<Engine::Ref<Engine::Object>> m_Beans;
};

} // namespace Tessel
