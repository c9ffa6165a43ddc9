/*
 * Registers the task config and save types for reflection and implements the save's queries. The
 * save is a list of locations, each with the ids of its completed tasks, and its three operations
 * reach a location through Entry, which creates what is missing.
 */
#include "Core/Task/TaskData.h"

#include <algorithm>

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

using namespace Core::Task::Data;

DIGSITE_TYPE(Core::Task::Data::TaskInfo, "Core.Task.Data.TaskInfo")
    .Field("id", &TaskInfo::id)
    .Field("observer", &TaskInfo::observer);
DIGSITE_TYPE(Core::Task::Data::LocationTaskContainer, "Core.Task.Data.LocationTaskContainer")
    .Field("location_id", &LocationTaskContainer::location_id)
    .Field("task_infos", &LocationTaskContainer::task_infos);
DIGSITE_TYPE(Core::Task::Data::TaskConfig, "Core.Task.Data.TaskConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/LocationsTask"))
    .Field("locations_task", &TaskConfig::locations_task);
DIGSITE_TYPE(Core::Task::Data::LocationTaskData, "Core.Task.Data.LocationTaskData")
    .Field("m_LocationId", &LocationTaskData::m_LocationId)
    .Field("m_Completed", &LocationTaskData::m_Completed);
DIGSITE_TYPE(Core::Task::Data::TaskSave, "Core.Task.Data.TaskSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("locationTaskData", &TaskSave::locationTaskData);

namespace Core::Task::Data {

// Returns the first entry with this id, or appends one with no completed tasks. Use the reference
// at once: a later call may append and move the entries.
LocationTaskData& TaskSave::Entry(int32_t location) {
    for (auto& entry : locationTaskData) {
        if (entry.m_LocationId == location) {
            return entry;
        }
    }
    locationTaskData.push_back({location, {}});
    return locationTaskData.back();
}

// Adding a known location changes nothing.
void TaskSave::AddLocation(int32_t id) {
    (void)Entry(id);
}

// Asking about an unknown location answers false, but also adds an empty entry for it.
bool TaskSave::GetIsComplete(int32_t location, int32_t task) {
    const auto& done = Entry(location).m_Completed;
    return std::find(done.begin(), done.end(), task) != done.end();
}

void TaskSave::AddCompletedTask(int32_t location, int32_t task) {
    auto& done = Entry(location).m_Completed;
    // Keeps ids unique: adding 1 to {0} gives {0, 1}, and adding 1 again leaves it so.
    if (std::find(done.begin(), done.end(), task) == done.end()) {
        done.push_back(task);
    }
}

} // namespace Core::Task::Data
