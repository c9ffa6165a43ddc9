/*
 * Keeps the records of one save in a vector with at most one entry per name, because additions all
 * pass through AddData.
 */
#include "Common/Data/DataFull.h"

#include <algorithm>

namespace Common::Data {

void DataFull::AddData(ObjectRepository entry) {
    // Adding A, B and then A again leaves the new A first and B second.
    auto it = std::find_if(m_Data.begin(), m_Data.end(),
                           [&](const ObjectRepository& e) { return e.m_ObjectType == entry.m_ObjectType; });
    if (it != m_Data.end()) {
        *it = std::move(entry);
    } else {
        m_Data.push_back(std::move(entry));
    }
}

void DataFull::ChangeData(const std::string& name, std::string text) {
    AddData(ObjectRepository(name, std::move(text)));
}

ObjectRepositoriesContainer DataFull::GetContainer() const {
    ObjectRepositoriesContainer container;
    // The container gets a copy, and its list is set even when empty, which FileDataLoader::Save
    // accepts.
    container.ObjectRepositories = m_Data;
    return container;
}

std::optional<std::string> DataFull::GetData(const std::string& name) const {
    for (const auto& e : m_Data) {
        if (e.m_ObjectType == name) {
            return e.m_Object;
        }
    }
    return std::nullopt;
}

void DataFull::AddAllData(std::vector<ObjectRepository> entries) {
    m_Data.clear();
    for (auto& e : entries) {
        AddData(std::move(e));
    }
}

} // namespace Common::Data
