#pragma once
// Reads and writes the save files. Each operation answers whether it succeeded and tells the callback too.
#include <functional>
#include <string>

namespace Common::Data {

class DataFull;
class FileHistoryData;
class ObjectRepositoriesContainer;

class IDataLoader {
public:
    using Callback = std::function<void(bool)>;
    virtual ~IDataLoader() = default;
    // Reads a bare JSON array of entries into `image`.
    virtual bool Load(DataFull* image, const std::string& path, const Callback& callback) = 0;
    virtual bool Save(const ObjectRepositoriesContainer& container, const std::string& path,
                      const Callback& callback) = 0;
    virtual bool SaveHistory(const FileHistoryData& history, const std::string& path,
                             const Callback& callback) = 0;
};

} // namespace Common::Data
