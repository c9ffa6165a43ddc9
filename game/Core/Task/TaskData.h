#pragma once
// The location tasks' configuration ("Config/LocationsTask") and their saved completion ("TaskSave").
// Task location ids start at 0: the first location's tasks are those of location 0.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Data/IData.h"

namespace Core::Task::Data {

struct TaskInfo {
    int32_t id = 0;
    // "Piano" or "Statue"; other values are ignored.
    std::string observer;
};

struct LocationTaskContainer {
    int32_t location_id = 0;
    std::vector<TaskInfo> task_infos;
};

struct TaskConfig {
    // Only the first entry is used.
    std::vector<LocationTaskContainer> locations_task;
};

struct LocationTaskData {
    int32_t m_LocationId = 0;
    std::vector<int32_t> m_Completed;
};

class TaskSave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "TaskSave"; }
    void WhenCreateNewData() override { locationTaskData.clear(); }
    void BeforeSerialize() override {}

    // Appends an entry for the location when there is none.
    void AddLocation(int32_t id);
    // Whether the location's entry lists the task; appends an empty entry for a location without one.
    bool GetIsComplete(int32_t location, int32_t task);
    void AddCompletedTask(int32_t location, int32_t task);

    std::vector<LocationTaskData> locationTaskData;

private:
    LocationTaskData& Entry(int32_t location);
};

} // namespace Core::Task::Data
