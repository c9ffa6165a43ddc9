#pragma once
// Subscribes once when the core scene has started; unsubscribes when the lifecycle ends with the scene.

namespace Core::Tech::Lifecycle::Interfaces {

class ISubscribable {
public:
    virtual ~ISubscribable() = default;
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
};

} // namespace Core::Tech::Lifecycle::Interfaces
