#pragma once
// Called every physics step once the core scene has started.

namespace Core::Tech::Lifecycle::Interfaces {

class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void OnFixedUpdate() = 0;
};

} // namespace Core::Tech::Lifecycle::Interfaces
