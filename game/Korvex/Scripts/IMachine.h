#pragma once
// A start-up machine: named stages in run order and the three ways to run them.
#include <memory>
#include <string>
#include <vector>

#include "Korvex/Scripts/IStage.h"
#include "engine/tasks/Routine.h"

namespace Korvex {

class IMachine {
public:
    virtual ~IMachine() = default;

    virtual IMachine& AddStage(std::unique_ptr<IStage> stage) = 0;
    // The normal run, paced over frames.
    [[nodiscard]] virtual Engine::Routine Init() = 0;
    // The whole run in one call.
    virtual void FastInit() = 0;
    // A run that pauses only after asynchronous stages.
    [[nodiscard]] virtual Engine::Routine AsyncInit() = 0;
    // The first stage named `name` (exact), or none.
    [[nodiscard]] virtual IStage* GetStage(const std::string& name) const = 0;
    [[nodiscard]] virtual IStage* GetLastStage() const = 0;
    virtual void SortControllersOnEachStage() = 0;
    [[nodiscard]] virtual const std::vector<std::unique_ptr<IStage>>& GetStages() const = 0;
    virtual void RestartPreviousStage() = 0;
};

} // namespace Korvex
