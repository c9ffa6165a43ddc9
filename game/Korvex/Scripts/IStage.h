#pragma once
// One named stage of a start-up machine: its controllers in run order and the gate that holds it back.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Korvex/Scripts/IControlEntity.h"
#include "Korvex/Scripts/IProxyEntity.h"

namespace Korvex {

class IStage {
public:
    virtual ~IStage() = default;

    // Joins a controller; a second entity with the same key is refused with an error log.
    virtual IStage& AddControlEntity(IControlEntity* controlEntity, int32_t order) = 0;
    // Joins a proxy, which the stage then owns.
    virtual IStage& AddControlEntity(std::unique_ptr<IProxyEntity> proxy, int32_t order) = 0;
    // The run-ordered entities (filled by SortControlEntities); entities whose scene object is gone are left
    // out.
    [[nodiscard]] virtual std::vector<IControlEntity*> GetControlEntities() const = 0;
    [[nodiscard]] virtual std::vector<std::pair<int32_t, IControlEntity*>>
    GetControlEntitiesWithOrder() const = 0;
    [[nodiscard]] virtual const std::string& GetName() const = 0;
    [[nodiscard]] virtual const std::string& GetShowName() const = 0;
    [[nodiscard]] virtual bool IsPredicatesComplete() const = 0;
    virtual void SortControlEntities(const std::string& name) = 0;
    virtual void OnCompleteStage() = 0;
    [[nodiscard]] virtual bool IsAsync() const = 0;
    virtual void SetAsync(bool value) = 0;

    // The run-ordered entities one by one, for the machine: entry i, or none when the scene object of
    // its controller is gone (a destroyed controller is never called).
    [[nodiscard]] virtual size_t RunCount() const = 0;
    [[nodiscard]] virtual IControlEntity* GetRunEntity(size_t index) const = 0;
};

} // namespace Korvex
