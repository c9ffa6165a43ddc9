#pragma once
// Typed access to the saved records: the record of a class, found by the class's simple name in the
// save-data manager. A record's Migrate and then AfterDeserialize run once, when it is first handed out.
#include <map>
#include <string>
#include <typeindex>

namespace Common::Data {
class IData;
class IDataManager;
} // namespace Common::Data

namespace Core::Tech::Save {

class SaveLoadController {
public:
    // The record of TData, or none ("Data with name {name} is not exists!" when it is missing; none when
    // the record under that name is not a TData).
    template <typename TData> [[nodiscard]] TData* Load() {
        return dynamic_cast<TData*>(LoadByName(SimpleNameOf(typeid(TData))));
    }
    Common::Data::IData* LoadByName(const std::string& name);
    // The class's name without namespace: "OreInventorySave".
    [[nodiscard]] static std::string SimpleNameOf(std::type_index type);

    Common::Data::IDataManager* m_DataManager = nullptr;

private:
    std::map<std::string, Common::Data::IData*> m_Data;
};

} // namespace Core::Tech::Save
