#pragma once
// Called once when the core scene has started, before the participants subscribe.

namespace Core::Tech::Lifecycle::Interfaces {

class IPreparable {
public:
    virtual ~IPreparable() = default;
    virtual void OnPrepare() = 0;
};

} // namespace Core::Tech::Lifecycle::Interfaces
