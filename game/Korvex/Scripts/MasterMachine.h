#pragma once
// The staged start-up machine. Init runs three passes as one routine:
//  1. PreInit on every controller, stage by stage, pausing a frame after the 1st, 4th, 7th, ... of each
//  stage;
//  2. one stage attempt per frame: a stage whose gate is closed waits and is tried again next frame,
//     otherwise Initing runs on its controllers in order, then its completion action;
//  3. PostInit on every controller with the pacing of the first pass.
// A step that asks for a restart halts the machine: the loop idles until RestartPreviousStage.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Korvex/Scripts/IMachine.h"
#include "Korvex/Scripts/IMethodInitLauncher.h"

namespace Korvex {

class MasterMachine final : public IMachine {
public:
    MasterMachine();

    IMachine& AddStage(std::unique_ptr<IStage> stage) override;
    [[nodiscard]] Engine::Routine Init() override;
    void FastInit() override;
    [[nodiscard]] Engine::Routine AsyncInit() override;
    [[nodiscard]] IStage* GetStage(const std::string& name) const override;
    [[nodiscard]] IStage* GetLastStage() const override;
    void SortControllersOnEachStage() override;
    [[nodiscard]] const std::vector<std::unique_ptr<IStage>>& GetStages() const override { return m_Stages; }
    void RestartPreviousStage() override;

    [[nodiscard]] bool IsStopped() const { return m_Stopped; }

private:
    enum class Step { PreInit, PostInit };
    static constexpr int32_t m_EntitiesInGroup = 3;

    [[nodiscard]] Engine::Routine PacedPass(Step step);
    void UnpacedPass(Step step);
    // One attempt at stage i: i when it ran (or halted in it), i - 1 when it waited or the machine is halted.
    int ChangeStage(int i);
    int StageInit(int i, bool log);
    // Applies a pending restart before an attempt: the index steps back to the stage before it.
    void ApplyRestart(int& i);

    std::vector<std::unique_ptr<IStage>> m_Stages;
    bool m_Stopped = false;
    bool m_NeedReturnToPreviousStage = false;
    int m_WaitLogCounter = 0;
    std::unique_ptr<IMethodInitLauncher> m_MethodInitLauncher;
};

} // namespace Korvex
