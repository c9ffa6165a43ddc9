#pragma once
// The save-data manager as features see it.
#include <string>

#include "Common/CommonUtils/Result.h"

namespace Common::Data {

class IData;

class IDataManager {
public:
    virtual ~IDataManager() = default;
    // The live record stored under `name` (read from the save, or the fresh one); (none, false) when no
    // record of that name is registered.
    [[nodiscard]] virtual Common::Utils::Result<IData*> GetData(const std::string& name) = 0;
    // Writes "DataQuit.json".
    virtual void SaveByExit() = 0;
};

} // namespace Common::Data
