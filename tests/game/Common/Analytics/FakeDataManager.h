#pragma once
// A save-data manager that hands out the records a test gives it, by name.
#include <map>
#include <string>

#include "Common/Data/IData.h"
#include "Common/Data/IDataManager.h"

namespace Testing {

class FakeDataManager final : public Common::Data::IDataManager {
public:
    [[nodiscard]] Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        const auto it = records.find(name);
        return it == records.end() ? Common::Utils::Result<Common::Data::IData*>::Fail()
                                   : Common::Utils::Result<Common::Data::IData*>::Success(it->second);
    }
    void SaveByExit() override {}

    std::map<std::string, Common::Data::IData*> records;
};

} // namespace Testing
