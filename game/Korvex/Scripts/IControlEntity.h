#pragma once
// The three start-up steps of every controller: PreInit in the first pass, Initing when its stage runs,
// PostInit in the last pass.
#include "Korvex/Scripts/OperationStatus.h"

namespace Korvex {

class IControlEntity {
public:
    virtual ~IControlEntity() = default;

    virtual OperationStatus PreInit() = 0;
    virtual OperationStatus Initing() = 0;
    virtual OperationStatus PostInit() = 0;
};

} // namespace Korvex
