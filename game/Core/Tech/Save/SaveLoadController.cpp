/*
 * Finds saved records by name and remembers the pointers it has handed out. The first request asks
 * the data manager and runs the record's hooks; later ones return the remembered pointer at once.
 * The map holds plain pointers and deletes nothing.
 */
#include "Core/Tech/Save/SaveLoadController.h"

#include "Common/Data/IData.h"
#include "Common/Data/IDataManager.h"
#include "Common/Serialization/TypeOf.h"
#include "Core/Tech/Save/IDeserializable.h"
#include "Core/Tech/Save/IMigratable.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::Save::IDeserializable, "Core.Tech.Save.IDeserializable");
DIGSITE_TYPE(App::Code::Game::Data::IMigratable, "App.Code.Game.Data.IMigratable");
DIGSITE_TYPE(Core::Tech::Save::SaveLoadController, "Core.Tech.Save.SaveLoadController")
    .Marker(Tessel::Controller())
    .Field("m_DataManager", &Core::Tech::Save::SaveLoadController::m_DataManager, Tessel::Inject{});

namespace Core::Tech::Save {

// "Core::Task::Data::TaskSave" gives "TaskSave". Classes with the same simple name in different
// namespaces therefore share one key.
std::string SaveLoadController::SimpleNameOf(std::type_index type) {
    std::string name = Common::Serialization::FullNameOf(type);
    const auto cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

Common::Data::IData* SaveLoadController::LoadByName(const std::string& name) {
    if (auto it = m_Data.find(name); it != m_Data.end()) {
        return it->second;
    }
    auto found = m_DataManager ? m_DataManager->GetData(name) : Common::Utils::Result<Common::Data::IData*>();
    // A failed lookup is not remembered, so the next call asks the manager again.
    if (!found.IsExist() || !found.Object()) {
        Engine::Debug::LogError("Data with name " + name + " is not exists!");
        return nullptr;
    }
    Common::Data::IData* record = found.Object();
    // Stored before the hooks run, so a hook that loads its own record gets the pointer back
    // instead of starting the hooks again.
    m_Data[name] = record;
    if (auto* migratable = dynamic_cast<App::Code::Game::Data::IMigratable*>(record)) {
        migratable->Migrate();
    }
    if (auto* deserializable = dynamic_cast<IDeserializable*>(record)) {
        deserializable->AfterDeserialize();
    }
    return record;
}

} // namespace Core::Tech::Save
