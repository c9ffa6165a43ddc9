#pragma once
// A wrapper the machine runs in place of a controller (the Stage marker names its type).
#include <string>

#include "Korvex/Scripts/IControlEntity.h"

namespace Korvex {

class IProxyEntity : public IControlEntity {
public:
    virtual void SetEntity(IControlEntity* entity) = 0;
    [[nodiscard]] virtual IControlEntity* GetEntity() const = 0;
    // The key under which the proxy joins its stage.
    [[nodiscard]] virtual std::string GetEntityName() const = 0;
};

} // namespace Korvex
