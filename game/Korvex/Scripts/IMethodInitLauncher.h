#pragma once
// Runs the three start-up steps of one controller in a row.

namespace Korvex {

class IControlEntity;

class IMethodInitLauncher {
public:
    virtual ~IMethodInitLauncher() = default;
    virtual void InvokeInitMethods(IControlEntity& controlEntity) = 0;
};

} // namespace Korvex
