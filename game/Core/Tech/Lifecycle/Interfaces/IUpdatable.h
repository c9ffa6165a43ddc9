#pragma once
// Called every frame once the core scene has started.

namespace Core::Tech::Lifecycle::Interfaces {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void OnUpdate() = 0;
};

} // namespace Core::Tech::Lifecycle::Interfaces
