#pragma once
// The image of one save: the record texts by name, in the order they were added.
#include <optional>
#include <string>
#include <vector>

#include "Common/Data/SaveFileRecords.h"

namespace Common::Data {

class DataFull {
public:
    // Stored under its name, replacing one of the same name in its place.
    void AddData(ObjectRepository entry);
    void ChangeData(const std::string& name, std::string text);
    [[nodiscard]] const std::vector<ObjectRepository>& GetRepositories() const { return m_Data; }
    [[nodiscard]] ObjectRepositoriesContainer GetContainer() const;
    [[nodiscard]] std::optional<std::string> GetData(const std::string& name) const;
    // Empties the image, then adds each entry.
    void AddAllData(std::vector<ObjectRepository> entries);

private:
    std::vector<ObjectRepository> m_Data;
};

} // namespace Common::Data
