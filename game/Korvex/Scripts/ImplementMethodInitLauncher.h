#pragma once
// PreInit, Initing and PostInit of one controller in a row, statuses ignored.
#include "Korvex/Scripts/IMethodInitLauncher.h"

namespace Korvex {

class ImplementMethodInitLauncher final : public IMethodInitLauncher {
public:
    void InvokeInitMethods(IControlEntity& controlEntity) override;
};

} // namespace Korvex
