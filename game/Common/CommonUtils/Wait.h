/*
 * Holds a value that arrives later, together with a flag that tells whether it has. Complete
 * stores the value, sets the flag and then runs the callback if there is one. Nothing here blocks
 * or locks: users either poll IsCompleted or pass a callback.
 */
#pragma once
// One pending result: completed once, with an optional callback.
#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "Common/CommonUtils/TypeName.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Common::Utils {

template <typename T> class Wait {
public:
    // Passing true for isCompleted makes the wait finished from the start: the callback is not
    // run, and a later Complete is refused.
    explicit Wait(T waitingResult = T{}, bool isCompleted = false, std::function<void(T)> onComplete = {})
        : m_Object(std::move(waitingResult)), m_IsCompleted(isCompleted),
          m_OnComplete(std::move(onComplete)) {}

    // A second completion is logged and ignored: the first result stays, the callback is not called again.
    void Complete(T result) {
        if (m_IsCompleted) {
            Engine::Debug::LogError(Engine::Format("operation already completed: type = {0}/value = {1}",
                                                   TypeNameOf<T>(), Describe(result)));
            return;
        }
        m_Object = std::move(result);
        // Set before the callback runs, so the callback sees a finished wait, and a Complete
        // called from inside it is refused instead of recursing.
        m_IsCompleted = true;
        if (m_OnComplete) {
            m_OnComplete(m_Object);
        }
    }

    // Before completion this is the value given to the constructor, so test IsCompleted first.
    [[nodiscard]] const T& WaitingResult() const { return m_Object; }
    [[nodiscard]] bool IsCompleted() const { return m_IsCompleted; }

private:
    static std::string Describe(const T& value) {
        // Chosen at compile time, so a T that cannot become a FormatArg still compiles and is
        // described by its type name.
        if constexpr (std::constructible_from<Engine::FormatArg, const T&>) {
            return Engine::FormatValue(Engine::FormatArg(value));
        } else {
            return TypeNameOf<T>();
        }
    }

    T m_Object;
    bool m_IsCompleted;
    std::function<void(T)> m_OnComplete;
};

} // namespace Common::Utils
