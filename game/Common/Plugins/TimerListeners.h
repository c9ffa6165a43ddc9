#pragma once
// Listeners of the routine timer (Timer).
#include <functional>
#include <utility>

#include "engine/core/DateTime.h"

namespace Common::Plugins {

class ITimerTickListener {
public:
    virtual ~ITimerTickListener() = default;
    virtual void Tick(Engine::TimeSpan timeLeft) = 0;
};

class ITimerCompleteListener {
public:
    virtual ~ITimerCompleteListener() = default;
    virtual void OnTimerCompleted() = 0;
};

class ITimerListener : public ITimerTickListener, public ITimerCompleteListener {};

// A tick listener over a callback (which may be empty).
class GenericTimerTickListener final : public ITimerTickListener {
public:
    explicit GenericTimerTickListener(std::function<void(Engine::TimeSpan)> callback)
        : m_Callback(std::move(callback)) {}
    void Tick(Engine::TimeSpan timeLeft) override {
        if (m_Callback) {
            m_Callback(timeLeft);
        }
    }

private:
    std::function<void(Engine::TimeSpan)> m_Callback;
};

} // namespace Common::Plugins
