#pragma once
// The data behind one HUD task panel: its text, the excavated share and whether the task is done. Each
// setter stores the value, then announces the change.
#include <string>

#include "engine/core/Event.h"

namespace Core::Task {

class TaskUpdateInfo {
public:
    void SetText(std::string text) {
        Text = std::move(text);
        OnUpdateInfo.Invoke();
    }
    void SetPercent(float percent) {
        Percent = percent;
        OnUpdateInfo.Invoke();
    }
    void SetIsDone(bool done) {
        IsDone = done;
        OnUpdateInfo.Invoke();
    }

    std::string Text;
    float Percent = 0;
    bool IsDone = false;
    Engine::Event<> OnUpdateInfo;
};

} // namespace Core::Task
