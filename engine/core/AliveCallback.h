#pragma once
// A callback that calls a member function of an engine object while the object lives and does nothing once
// it is gone: for ads, dialogs and timers that may answer after their asker was destroyed.
#include "engine/core/Ref.h"

namespace Engine {

template <typename T, typename... Args> [[nodiscard]] auto WhileAlive(T* object, void (T::*method)(Args...)) {
    return [self = Ref<T>(object), method](Args... args) {
        if (T* alive = self.Get()) {
            (alive->*method)(args...);
        }
    };
}

} // namespace Engine
