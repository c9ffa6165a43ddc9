/*
 * Drives the stages through PreInit, Initing and PostInit in three variants that differ in where
 * they give up the frame. ChangeStage is the middle step they share, and its result tells the loop
 * whether the stage was run or has to be tried again. The halt flag, the pending restart and the
 * wait counter are members, so RestartPreviousStage can reach a run in progress. The stages have
 * to be sorted before a run, since the passes walk only their run lists.
 */
#include "Korvex/Scripts/MasterMachine.h"

#include "Korvex/Scripts/ImplementMethodInitLauncher.h"
#include "engine/core/Log.h"

namespace Korvex {

MasterMachine::MasterMachine() : m_MethodInitLauncher(std::make_unique<ImplementMethodInitLauncher>()) {}

IMachine& MasterMachine::AddStage(std::unique_ptr<IStage> stage) {
    if (stage) {
        m_Stages.push_back(std::move(stage));
    }
    return *this;
}

IStage* MasterMachine::GetStage(const std::string& name) const {
    for (const auto& stage : m_Stages) {
        if (stage->GetName() == name) {
            return stage.get();
        }
    }
    return nullptr;
}

IStage* MasterMachine::GetLastStage() const {
    return m_Stages.empty() ? nullptr : m_Stages.back().get();
}

void MasterMachine::SortControllersOnEachStage() {
    for (const auto& stage : m_Stages) {
        stage->SortControlEntities(stage->GetName());
    }
}

// Only sets flags. Stepping back is left to ApplyRestart, because the stage index is a local of
// the running loop.
void MasterMachine::RestartPreviousStage() {
    Engine::Debug::LogError("restarted");
    m_Stopped = false;
    m_NeedReturnToPreviousStage = true;
}

void MasterMachine::ApplyRestart(int& i) {
    if (!m_NeedReturnToPreviousStage) {
        return;
    }
    // After a halt the loop rests on the stage after the halted one, so one step back re-attempts the
    // halted stage (not the one after it).
    m_NeedReturnToPreviousStage = false;
    m_WaitLogCounter = 0;
    // Example for Init with three stages: stage 1 halts, the index moves on to 2 and idles there,
    // going to 1 and back to 2 each frame, and a restart then makes it 1. The clamp keeps index 0
    // from turning negative.
    i = i > 0 ? i - 1 : 0;
}

Engine::Routine MasterMachine::Init() {
    co_await PacedPass(Step::PreInit);
    int i = 0;
    m_WaitLogCounter = 0;
    // A halt in the last stage keeps the loop idling too: nothing after a halt runs.
    while (i < static_cast<int>(m_Stages.size()) || m_Stopped) {
        ApplyRestart(i);
        // A waiting stage gives i - 1, which the increment below turns back into i, so the same
        // stage is tried on the next frame.
        i = ChangeStage(i);
        co_await Engine::NextFrame{};
        ++i;
    }
    co_await PacedPass(Step::PostInit);
}

// A run cut short by a closed gate or a halt gets no PostInit pass.
void MasterMachine::FastInit() {
    UnpacedPass(Step::PreInit);
    m_WaitLogCounter = 0;
    for (int i = 0; i < static_cast<int>(m_Stages.size());) {
        ApplyRestart(i);
        const int r = ChangeStage(i);
        // Without frames a closed gate can't open and a halt can't be lifted: the run ends there.
        if (r < i || m_Stopped) {
            return;
        }
        i = r + 1;
    }
    UnpacedPass(Step::PostInit);
}

Engine::Routine MasterMachine::AsyncInit() {
    UnpacedPass(Step::PreInit);
    int i = 0;
    m_WaitLogCounter = 0;
    while (i < static_cast<int>(m_Stages.size()) || m_Stopped) {
        ApplyRestart(i);
        const int r = ChangeStage(i);
        if (r < i || m_Stopped) {
            // A waiting gate or a halt is tried again on the next frame.
            co_await Engine::NextFrame{};
            // Here r < i means a closed gate or a machine already halted, and the index stays. A
            // halt raised by this very attempt gives r == i and moves on by one, to the position
            // ApplyRestart steps back from.
            if (r < i) {
                continue;
            }
            i = r + 1;
            continue;
        }
        // Read after the attempt, because StageInit may only just have marked the stage as
        // asynchronous.
        if (m_Stages[static_cast<size_t>(r)]->IsAsync()) {
            co_await Engine::NextFrame{};
        }
        i = r + 1;
    }
    UnpacedPass(Step::PostInit);
}

int MasterMachine::ChangeStage(int i) {
    if (m_Stopped || i >= static_cast<int>(m_Stages.size())) {
        return i - 1;
    }
    // A waiting stage is logged at counts 0, 1 and 2 and is silent from 3 on, so a gate that stays
    // closed doesn't flood the log. If it opens after that, its successful attempt is silent too.
    const int r = StageInit(i, m_WaitLogCounter < 3);
    if (r < i) {
        ++m_WaitLogCounter;
    } else {
        m_WaitLogCounter = 0;
    }
    return r;
}

int MasterMachine::StageInit(int i, bool log) {
    IStage& stage = *m_Stages[static_cast<size_t>(i)];
    if (log) {
        Engine::Debug::Log("init stage: " + stage.GetShowName());
    }
    if (!stage.IsPredicatesComplete()) {
        if (log) {
            Engine::Debug::Log("Wait complete predicate");
        }
        return i - 1;
    }
    for (size_t k = 0; k < stage.RunCount(); ++k) {
        IControlEntity* entity = stage.GetRunEntity(k);
        if (!entity) {
            continue;
        }
        const OperationStatus status = entity->Initing();
        // The mark goes on the stage, and the loop continues without waiting for the controller's
        // work. This check comes first, so a status with both flags set doesn't halt the machine.
        if (status.IsAsync) {
            stage.SetAsync(true);
            continue;
        }
        // Skips the remaining controllers and the completion action. The next attempt begins at
        // the first controller again, so those that already ran get a second Initing.
        if (status.MustBeRestarted) {
            m_Stopped = true;
            return i;
        }
    }
    stage.OnCompleteStage();
    return i;
}

Engine::Routine MasterMachine::PacedPass(Step step) {
    const char* label = step == Step::PreInit ? "preload stage: " : "postInit stage: ";
    for (size_t s = 0; s < m_Stages.size(); ++s) {
        IStage& stage = *m_Stages[s];
        Engine::Debug::Log(label + stage.GetShowName());
        int32_t n = 0;
        for (size_t k = 0; k < stage.RunCount(); ++k) {
            // Fetched by index after each pause, because a controller's object may be destroyed
            // while the pass waits for a frame.
            if (IControlEntity* entity = stage.GetRunEntity(k)) {
                (void)(step == Step::PreInit ? entity->PreInit() : entity->PostInit());
            }
            if (n % m_EntitiesInGroup == 0) {
                co_await Engine::NextFrame{};
            }
            ++n;
        }
    }
}

void MasterMachine::UnpacedPass(Step step) {
    const char* label = step == Step::PreInit ? "preload stage: " : "postInit stage: ";
    for (const auto& stage : m_Stages) {
        Engine::Debug::Log(label + stage->GetShowName());
        for (size_t k = 0; k < stage->RunCount(); ++k) {
            if (IControlEntity* entity = stage->GetRunEntity(k)) {
                (void)(step == Step::PreInit ? entity->PreInit() : entity->PostInit());
            }
        }
    }
}

} // namespace Korvex
