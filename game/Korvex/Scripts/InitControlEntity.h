#pragma once
// A controller whose whole set-up is its Init(), run when its stage runs; the first and last passes succeed
// without doing anything.
#include "Korvex/Scripts/IControlEntity.h"

namespace Korvex {

class InitControlEntity : public IControlEntity {
public:
    OperationStatus PreInit() override { return OperationStatus::Success(); }
    OperationStatus Initing() override {
        Init();
        return OperationStatus::Success();
    }
    OperationStatus PostInit() override { return OperationStatus::Success(); }

    virtual void Init() = 0;
};

} // namespace Korvex
